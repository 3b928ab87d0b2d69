/*
 * Starts and stops voices on the engine's audio device and remembers their ids: main_ for the
 * voice of Play, oneShots_ for the overlapping ones. Both kinds go through StartVoice, which
 * checks that the source may sound, starts the voice and traces it. Enabling can trigger Play;
 * disabling and destroying go through Stop, which ends both kinds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Trace.h"

namespace engine {

void AudioSource::Register(TypeRegistry& registry) {
    registry.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("PlayOneShot", &AudioSource::PlayOneShot);
}

AudioDevice* AudioSource::Device() const {
    Audio* audio = GetEngine().GetSystem<Audio>();
    return audio ? &audio->Device() : nullptr;
}

VoiceId AudioSource::StartVoice(const std::shared_ptr<AudioClip>& played, bool looping,
                                bool oneShot) {
    AudioDevice* device = Device();
    if (!device || !played || !IsActiveAndEnabled()) return 0;
    // Drops the ids of finished one-shots at each start, so the list does not grow with every
    // sound played.
    std::erase_if(oneShots_, [device](VoiceId voice) { return !device->IsPlaying(voice); });
    VoiceId voice = device->Start(played, std::clamp(volume, 0.0f, 1.0f), looping);
    if (voice == 0) return 0;
    if (oneShot) oneShots_.push_back(voice);
    if (Trace::Enabled()) {
        // A one-shot is already in oneShots_ here, but a main voice is stored only after this
        // returns, so it is added by hand: with two one-shots playing, Play traces 3.
        int voices = Voices() + (oneShot ? 0 : 1);
        Trace::Write({{"sound", played->Name()},
                      {"object", Trace::ObjectName(Owner())},
                      {"oneShot", oneShot},
                      {"voices", voices}});
    }
    return voice;
}

void AudioSource::Play() {
    // Returns before stopping anything, so Play without a clip leaves the current main voice
    // running.
    if (!clip || !IsActiveAndEnabled()) return;
    if (AudioDevice* device = Device(); device && main_ != 0) device->Stop(main_);
    // Cleared before the start so that Voices() in StartVoice does not count the replaced voice.
    main_ = 0;
    main_ = StartVoice(clip, loop, false);
}

void AudioSource::Stop() {
    AudioDevice* device = Device();
    if (!device) return;
    if (main_ != 0) device->Stop(main_);
    for (VoiceId voice : oneShots_) device->Stop(voice);
    main_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot) {
    StartVoice(oneShot, false, true);
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = Device();
    return device && main_ != 0 && device->IsPlaying(main_);
}

int AudioSource::Voices() const {
    AudioDevice* device = Device();
    if (!device) return 0;
    int count = IsPlaying() ? 1 : 0;
    for (VoiceId voice : oneShots_) count += device->IsPlaying(voice) ? 1 : 0;
    return count;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::WriteState(nlohmann::json& state) const { state["voices"] = Voices(); }

}  // namespace engine
