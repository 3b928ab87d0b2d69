#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {
class Engine;
}

namespace backend {

/// Sound through OpenAL: one OpenAL source per voice, one buffer per clip (uploaded on its
/// first play and kept while anything holds the clip). At most kMaxVoices voices play at once;
/// a start beyond that ends the oldest voice that does not loop.
class OpenAlAudioDevice : public engine::AudioDevice {
public:
    static constexpr std::size_t kMaxVoices = 32;

    /// Opens the default output device; nullptr when there is none, with the reason in `why`.
    static std::unique_ptr<OpenAlAudioDevice> Open(std::string* why);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    engine::VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float volume,
                          bool loop) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    /// Frees the sources of voices that have ended and the buffers of clips nobody holds.
    void Update(float deltaSeconds) override;
    std::string Name() const override;

private:
    struct Voice {
        engine::VoiceId id = 0;
        unsigned source = 0;
        bool loop = false;
    };
    struct Buffer {
        std::shared_ptr<const engine::AudioClip> clip;
        unsigned buffer = 0;
    };

    OpenAlAudioDevice(void* device, void* context);
    /// The buffer holding `clip`, uploaded on first use; 0 when it cannot be made.
    unsigned BufferFor(const std::shared_ptr<const engine::AudioClip>& clip);
    void EndVoice(std::size_t index);
    void MakeRoom();

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    std::vector<Voice> voices_;
    std::unordered_map<const engine::AudioClip*, Buffer> buffers_;
    engine::VoiceId nextId_ = 1;
};

/// Gives the engine's audio system the OpenAL device, or says once on the log that the game
/// runs silent (the engine keeps its recording device, so the game plays on the same).
void OpenSoundOrRunSilent(engine::Engine& engine);

}  // namespace backend
