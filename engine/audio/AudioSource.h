#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

/// Plays clips on the engine's audio device.
///
/// - `Play` starts `clip` from its beginning, replacing what an earlier `Play` started;
///   `PlayOneShot` starts another voice that overlaps everything already playing and stops
///   nothing. `Stop` stops all of them.
/// - With `playOnAwake`, `clip` plays whenever the source becomes enabled and active (at scene
///   load for an active object). Disabling the source or its object, or destroying it, stops
///   its voices.
/// - A disabled source, one on an inactive object, or one without a clip plays nothing.
/// - Every start is traced ("sound" entries, with the number of voices now playing).
///
/// Scene settings: `clip` (a "clips" asset), `volume` (0..1), `loop`, `playOnAwake`.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    static void Register(TypeRegistry& registry);

    void Play();
    void Stop();
    /// Plays `oneShot` once at `volume`, over whatever plays; nothing without a clip.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot);
    /// True while a voice started by Play plays.
    bool IsPlaying() const;
    /// Voices of this source playing now, one-shots included.
    int Voices() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void WriteState(nlohmann::json& state) const override;

private:
    AudioDevice* Device() const;
    /// Starts one voice and traces it; 0 when nothing plays.
    VoiceId StartVoice(const std::shared_ptr<AudioClip>& played, bool looping, bool oneShot);

    VoiceId main_ = 0;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
