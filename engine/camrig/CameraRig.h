#pragma once

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;
class VirtualCamera;

/// Places the virtual camera and the scene's main camera once per frame, after the late hooks.
class CameraRig : public EngineSystem {
public:
    void Attach(Engine& engine) override { engine_ = &engine; }
    void AfterLateFrame(float deltaSeconds) override;

    /// The live virtual camera that drives the main camera, or nullptr.
    VirtualCamera* ActiveCamera() const;

private:
    Engine* engine_ = nullptr;
};

}  // namespace engine
