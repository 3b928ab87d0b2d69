#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/support/IAvailability.h"
#include "game/vehicle/SteerController.h"

namespace game {

/// Turns its object towards `LookTo` every physics step while available: each step closes the
/// fraction t = step length x `DegreesPerSecond` (clamped to 0..1) of the remaining turn, with
/// the up axis as close to `Upwards` as possible. It can be switched on at creation or before
/// the first frame, switched by a steering controller (on while the wheels are straight), and
/// switched off (dropping its target) when the game's ending is invoked.
class ObjectLookTo : public engine::Component, public IAvailability {
public:
    // Settings.
    engine::Ref<engine::SceneObject> LookTo;
    engine::Vec3 Upwards = engine::Vec3::Up();
    float DegreesPerSecond = 10.0f;
    bool ActivateOnAwake = false;
    bool ActivateOnStart = false;
    bool DeactivateOnEndGameStarted = false;
    bool IsAvailableSetting = false;  // "IsAvailable" in scene files
    /// When set, the object turns only while this steering controller keeps the wheels straight.
    engine::Ref<SteerController> Steer;

    engine::Signal OnSet;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void WriteState(nlohmann::json& state) const override;

    bool IsAvailable() const override { return IsAvailableSetting; }
    void SetIsAvailableTrue() override { IsAvailableSetting = true; }
    void SetIsAvailableFalse() override { IsAvailableSetting = false; }

    /// Sets the target (none when null), then raises `OnSet`.
    void SetLookTo(engine::Ref<engine::SceneObject> lookTo);
    void ClearLookTo() { SetLookTo(nullptr); }

private:
    engine::Vec3 InitialRotation;
    engine::Vec3 Target;
    engine::Quat TargetRot;
};

}  // namespace game
