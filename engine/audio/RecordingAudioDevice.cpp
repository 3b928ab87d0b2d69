#include "engine/audio/RecordingAudioDevice.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

VoiceId RecordingAudioDevice::Start(std::shared_ptr<const AudioClip> clip, float volume,
                                    bool loop) {
    if (!clip) return 0;
    plays_.push_back({clip->Name(), volume, loop});
    // A clip without samples plays for no time: it ends at the next update.
    Voice voice{nextId_++, clock_ + clip->Length(), loop && clip->Length() > 0.0f};
    voices_.push_back(voice);
    return voice.id;
}

void RecordingAudioDevice::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& playing) { return playing.id == voice; });
}

bool RecordingAudioDevice::IsPlaying(VoiceId voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& playing) { return playing.id == voice; });
}

void RecordingAudioDevice::Update(float deltaSeconds) {
    clock_ += deltaSeconds;
    // The engine's clock rule: a clip exactly n frames long ends in the n-th frame.
    std::erase_if(voices_, [this](const Voice& voice) {
        return !voice.loop && IsDue(voice.endTime, clock_);
    });
}

}  // namespace engine
