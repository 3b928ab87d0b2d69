#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class TypeRegistry;

/// The engine's sound: owns the audio device that every AudioSource plays on. Starts with a
/// RecordingAudioDevice (silent, keeps game time); the window puts a real one in before the
/// first scene loads.
class Audio : public EngineSystem {
public:
    Audio();
    ~Audio() override;

    /// Replaces the device. Call before anything plays: voices of the old device are lost.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& Device() { return *device_; }

    /// Frame step 8: the device ends voices whose time is up.
    void AfterLateFrame(float deltaSeconds) override;

private:
    std::unique_ptr<AudioDevice> device_;
};

/// Registers AudioSource and the "clips" asset kind.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
