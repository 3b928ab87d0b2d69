#pragma once

namespace engine {

class Engine;
class Scene;

/// A service that takes part in the frame (physics, input, tweens, camera rig, rendering).
/// The engine calls the hooks at the points of the frame written in Engine::Frame.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    /// Called once when the system is added.
    virtual void Attach(Engine& engine) {}
    /// A new scene has been created (before its components' creation steps run).
    virtual void SceneLoading(Scene& scene) {}
    /// The current scene is about to be destroyed.
    virtual void SceneUnloading(Scene& scene) {}
    /// Frame step 3: sample input for this frame.
    virtual void SampleInput() {}
    /// Frame step 4, after every component's OnPhysicsStep: advance the simulation one step
    /// and deliver its contacts.
    virtual void PhysicsStep(float stepSeconds) {}
    /// Frame step 7: tweens advance.
    virtual void AfterScheduler(float deltaSeconds) {}
    /// Frame step 8, after every OnLateFrame: the camera rig places the camera.
    virtual void AfterLateFrame(float deltaSeconds) {}
    /// Frame step 9: draw the finished frame.
    virtual void Render() {}
};

}  // namespace engine
