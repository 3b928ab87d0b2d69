/*
 * Keeps one audio device in place from construction on, passes it the frame length each frame, and
 * ties the clip asset kind to its reader.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Audio::Audio() : device_(std::make_unique<RecordingAudioDevice>()) {}

Audio::~Audio() = default;

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    // A null device is ignored, so device_ stays non-null and Device() can dereference it.
    if (device) device_ = std::move(device);
}

void Audio::AfterLateFrame(float deltaSeconds) { device_->Update(deltaSeconds); }

void RegisterAudioTypes(TypeRegistry& registry) {
    AudioSource::Register(registry);
    registry.AddAssetKind(AudioClip::kAssetKind, &AudioClipReader::Read);
}

}  // namespace engine
