#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The headless audio device: plays nothing aloud, keeps every start for tests, and keeps
/// game time: a voice plays until frames adding up to its clip's length have passed (a
/// looping voice until stopped). Used by `simulate`, tests, and the window when no real
/// device opens.
class RecordingAudioDevice : public AudioDevice {
public:
    /// One start of a voice, in order.
    struct Play {
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
    };

    VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Update(float deltaSeconds) override;
    std::string Name() const override { return "recording"; }

    const std::vector<Play>& Plays() const { return plays_; }
    /// Voices playing now.
    std::size_t PlayingCount() const { return voices_.size(); }

private:
    struct Voice {
        VoiceId id = 0;
        double endTime = 0.0;  // on this device's clock
        bool loop = false;
    };

    std::vector<Play> plays_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    double clock_ = 0.0;  // the frame lengths of every Update so far
};

}  // namespace engine
