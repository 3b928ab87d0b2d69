#pragma once

#include "engine/math/Vec3.h"
#include "game/support/IAvailability.h"
#include "game/vehicle/ObjectAxisVelocityController.h"

namespace game {

/// The sideways drag with yaw and lean: while the drag drives the car, every physics step turns
/// the car's world rotation by a yaw step (degrees, up to YRightRotation / YLeftRotation) plus
/// `Lean`; when the drag stops, or the car sits at its sideways limit on the finger's side, it
/// turns back by RotateBackSpeed plus `LeanBack` per step and snaps to the exact identity
/// rotation once the yaw is within the latest step of 0.
///
/// Its physics step replaces the base one, so the wheel and body easing of the base runs only
/// from the hub's frame handler here. `IsAvailable` is true while the car is turned and must
/// still come back.
///
/// Careful: the lean is bounded only by the yaw limit (a turning step past the limit does
/// nothing), and the snap to identity also clears any accumulated tilt.
class ObjectYRotatorWithXVelocity : public ObjectAxisVelocityController, public IAvailability {
public:
    // Settings.
    /// Yaw limit to the right in degrees, -180..180; no right turn at or above it.
    float YRightRotation = 0.0f;
    /// Yaw limit to the left in degrees, -180..180; no left turn at or below it.
    float YLeftRotation = 0.0f;
    /// Degrees per physics step while driven; at the lowest sideways speed with AdjustableSpeed.
    float RotationSpeed = 0.0f;
    /// Degrees per physics step while turning back.
    float RotateBackSpeed = 0.0f;
    /// Degrees per physics step at the highest sideways speed with AdjustableSpeed.
    float MaxRotationSpeed = 0.0f;
    /// Euler degrees added (right) or taken (left) on every driven turning step.
    engine::Vec3 Lean;
    /// Euler degrees added or taken on every turning-back step.
    engine::Vec3 LeanBack;

    // Run-time state.
    float RotationSpeedDifference = 0.0f;
    /// The yaw change of the latest turning step.
    float CurrentRotationSpeed = 0.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;

    bool IsAvailable() const override { return isAvailable_; }
    void SetIsAvailableTrue() override { isAvailable_ = true; }
    void SetIsAvailableFalse() override { isAvailable_ = false; }

private:
    /// World euler y brought into -180..180.
    float GetAngle() const;
    void RotateRight(bool rotateBackSpeed);
    void RotateLeft(bool rotateBackSpeed);
    /// One turning-back step toward straight, snapping when close enough.
    void RotateThroughCenter();
    /// Snaps straight when |yaw| <= CurrentRotationSpeed; true when it did.
    bool CheckIfYAngleIsInRange();
    void SetRotationAsZero();
    /// Computes and stores CurrentRotationSpeed.
    float GetRotationSpeed(bool rotateBackSpeed);
    /// Sets the world rotation to euler angles e + sign * (L.x, s + L.y, L.z).
    void Turn(float sign, bool rotateBackSpeed);

    bool isAvailable_ = false;
};

}  // namespace game
