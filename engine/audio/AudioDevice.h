#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Handle of one playing voice; 0 is no voice.
using VoiceId = std::uint64_t;

/// The platform's sound output: plays and mixes voices. The engine reaches sound only through
/// this interface: headless runs record (RecordingAudioDevice), the window plays through
/// OpenAL (backend/). Main thread only.
///
/// A voice plays one clip from its start, once or looping, at a volume of 0..1, until it ends
/// or is stopped. Voices never stop one another.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    /// Starts a voice; 0 when the device cannot play it (the sound is then simply not heard).
    /// The device keeps the clip alive while the voice plays.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    /// Stops a voice; does nothing for one that already ended.
    virtual void Stop(VoiceId voice) = 0;
    /// True while the voice is playing.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Called once per frame with the frame's scaled length: devices that keep time by the
    /// game's clock end voices here, others free what has finished.
    virtual void Update(float deltaSeconds) {}
    /// Short name for messages ("recording", "OpenAL").
    virtual std::string Name() const = 0;
};

}  // namespace engine
