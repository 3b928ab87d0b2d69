#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"
#include "game/support/IAvailability.h"

namespace game {

/// Drives the car forward by itself: every physics step, while the run goes on, its object's
/// world position moves `Speed` world units (per step, not per second) toward the world
/// position of `Through`. With a guide carried by the car itself the car follows its own
/// heading, so the yaw of the sideways drag bends its path.
///
/// The motion runs only while the component is enabled, `IsAvailable` is set (from before the
/// first frame until an end of the run is requested), the run has started, and neither the
/// ending event has begun nor the run ended. It writes the position directly, never through a
/// rigid body. Reaching `Through` does not stop it; on the guide the direction is zero.
class ObjectStraightVelocityController : public engine::Component, public IAvailability {
public:
    // Settings.
    /// The guide; without it the object stands.
    engine::Ref<engine::SceneObject> Through;
    /// World units per physics step.
    float Speed = 0.0f;

    void OnStart() override;
    void OnPhysicsStep() override;

    void SetSpeed(float speed) { Speed = speed; }
    /// Pauses the motion for `time` seconds; a pause while one runs restarts the wait.
    void SetAvailableFalseForATime(float time);

    bool IsAvailable() const override { return isAvailable_; }
    void SetIsAvailableTrue() override { isAvailable_ = true; }
    void SetIsAvailableFalse() override { isAvailable_ = false; }

private:
    /// Unit vector from the object to Through; zero on the guide or without one.
    engine::Vec3 Direction() const;

    bool isAvailable_ = false;
};

}  // namespace game
