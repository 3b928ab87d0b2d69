/*
 * Steers a wheeled car from a held finger measured in world space. The hub's hold signal runs
 * Move, which applies the optional heading limit, tests dead zone, side and position limit, then
 * sets the front wheels' angle and pushes the body sideways; releasing the finger straightens the
 * wheels. ForDrag scales both angle and push by the drag distance. The finger's world points are
 * shared through finger_ during one Move and must be dropped before signals are raised to
 * listeners and before Move returns.
 */
#include "game/vehicle/SteerController.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/gameflow/GameManager.h"
#include "game/input/ClickEventsController.h"
#include "game/support/Support.h"

namespace game {

namespace {

bool IsGameEndedOrEnding() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && (manager->IsGameEnded || manager->IsGameEndingEventStarted);
}

/// Signed yaw in degrees: the euler y of the rotation, minus 360 above 180.
float SignedYaw(engine::Quat rotation) {
    // A yaw of 350 becomes -10, while exactly 180 stays 180.
    float yaw = rotation.EulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

}  // namespace

void SteerController::OnStart() {
    rigidbody = GetComponent<engine::Rigidbody>();
    // Both differences are taken once from the settings; changing a minimum or maximum later
    // leaves them as they were.
    SteerDifference = MaxSteerAngle - MinSteerAngle;
    SideVelocityDifference = MaxSideVelocity - MinSideVelocity;
    if (ClickEventsController* hub = ClickEventsController::Instance.Get()) {
        hub->OnClickHold.Subscribe(this, &SteerController::Move);
        hub->OnClickUp.Subscribe(this, &SteerController::SetSteerAngleToZero);
    }
}

void SteerController::WriteState(nlohmann::json& state) const {
    state["CurrentSteerAngle"] = CurrentSteerAngle;
    state["SideVelocity"] = SideVelocity;
}

void SteerController::Move() {
    // Done before the sharing starts, so the finger's points are cast after the car has been
    // turned.
    if (RotationLimitIsActive) ApplyHeadingLimit();
    // Each world point under the finger is cast once for the checks, the steer angle and the
    // side push (the rays are the costly part); SetSteerAngle stops the sharing before its
    // signal when the signal has listeners.
    finger_ = {};
    finger_.shared = true;
    if (!ShouldMove()) {
        // SetSteerAngleToZero raises a signal, and a listener that calls back into this controller
        // must not get points cast earlier.
        finger_ = {};
        SetSteerAngleToZero();
        return;
    }
    bool isRight = ShouldGoRight();
    if (isRight ? IsInRightLimit() : IsInLeftLimit()) {
        SetSteerAngle(isRight);
        SetAdditionalSideVelocity(isRight);
    } else {
        finger_ = {};
        SetSteerAngleToZero();
    }
    finger_ = {};
}

engine::Vec3 SteerController::HoldWorldPosition(const ClickEventsController& hub) const {
    // Outside Move nothing is shared, so each call asks the hub for the current point.
    if (!finger_.shared) return hub.GetHoldWorldPosition();
    if (!finger_.hold) finger_.hold = hub.GetHoldWorldPosition();
    return *finger_.hold;
}

engine::Vec3 SteerController::InitialWorldPosition(const ClickEventsController& hub) const {
    if (!finger_.shared) return hub.GetInitialWorldPosition();
    if (!finger_.initial) finger_.initial = hub.GetInitialWorldPosition();
    return *finger_.initial;
}

// Only world x counts. With the touch begun at x 1.0 and MoveOffset 0.5, a finger at 1.2 is
// ignored and one at 1.6 steers.
bool SteerController::ShouldMove() const {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub || !hub->IsHolded) return false;
    if (IsGameEndedOrEnding()) return false;
    float hold = HoldWorldPosition(*hub).x;
    float initial = InitialWorldPosition(*hub).x;
    return !Support::IsNumberBetweenGivenNumberOffset(hold, initial, MoveOffset);
}

bool SteerController::ShouldGoRight() const {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub) return false;
    return HoldWorldPosition(*hub).x >= InitialWorldPosition(*hub).x;
}

bool SteerController::IsInRightLimit() const {
    return Owner().Position().x < XMaxLimit;
}

bool SteerController::IsInLeftLimit() const {
    return Owner().Position().x > XMinLimit;
}

void SteerController::SetSteerAngle(bool isRight) {
    // Computed before the shared points are dropped, so it reuses those from the checks. If there
    // are listeners, the side push that follows casts them afresh.
    float angle = ForDrag(MinSteerAngle, MaxSteerAngle, SteerDifference);
    // Whatever hears the signal below may move the camera; with nobody listening, nothing can.
    if (!OnSteerAngleNotZero.Empty()) finger_ = {};
    // Stored without the direction's sign, as GetSpeedRatio needs it, and before the signal so
    // that listeners read the new angle.
    CurrentSteerAngle = angle;
    SetSteerAngle(isRight ? angle : -angle);
    OnSteerAngleNotZero.Raise();
}

void SteerController::SetSteerAngle(float value) {
    for (const Wheel& wheel : FrontWheels) {
        if (wheel.Collider) wheel.Collider->SetSteerAngle(value);
    }
}

// CurrentSteerAngle is left alone, so GetSpeedRatio goes on reporting the last driven angle.
void SteerController::SetSteerAngleToZero() {
    SetSteerAngle(0.0f);
    OnSteerAngleZero.Raise();
}

// The push only raises speed toward the finger's side. With a push of 3 to the right, a velocity x
// of 1 becomes 3 and one of 5 stays. A maximum of 0 or less turns the push off.
void SteerController::SetAdditionalSideVelocity(bool isRight) {
    if (MaxSideVelocity <= 0.0f) return;
    float speed = ForDrag(MinSideVelocity, MaxSideVelocity, SideVelocityDifference);
    SideVelocity = isRight ? speed : -speed;
    if (!rigidbody) return;
    engine::Vec3 velocity = rigidbody->Velocity();
    bool slower = isRight ? velocity.x < SideVelocity : velocity.x > SideVelocity;
    if (slower) rigidbody->SetVelocity({SideVelocity, velocity.y, velocity.z});
}

float SteerController::GetSpeedRatio() const {
    // An empty steer range has no place to lie in.
    if (SteerDifference == 0.0f) return 0.0f;
    // With a range of 10 to 30 and an angle of 15 the ratio is 0.25. The clamp covers an angle
    // outside the range, possible before the first steering.
    return Support::GetMinMaxIfOutOfBound((CurrentSteerAngle - MinSteerAngle) / SteerDifference,
                                          0.0f, 1.0f);
}

float SteerController::DragDistance() const {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub) return 0.0f;
    return Support::GetDistanceBetweenTwoVectors(InitialWorldPosition(*hub),
                                                 HoldWorldPosition(*hub));
}

// With low 10, high 30 and a full drag of 8, a drag of 2 gives 10 + 0.25 * 20 = 15. The caller
// must pass high - low as the difference, or the ramp would not meet high at full drag.
float SteerController::ForDrag(float low, float high, float difference) const {
    float distance = DragDistance();
    // A maximum drag of 0 or less is reached by any drag, even none.
    if (distance > MaxDragDistanceForMaxSpeed || MaxDragDistanceForMaxSpeed <= 0.0f) return high;
    return low + (distance / MaxDragDistanceForMaxSpeed) * difference;
}

// Only the yaw is replaced; pitch and roll are written back as read. With a limit of 30, a yaw of
// 35 becomes 30, and 320, read as -40, becomes -30.
void SteerController::ApplyHeadingLimit() {
    engine::SceneObject& car = Owner();
    if (SignedYaw(car.Rotation()) >= RotationLimit) {
        engine::Vec3 euler = car.Rotation().EulerAngles();
        car.SetRotation(engine::Quat::Euler(euler.x, RotationLimit, euler.z));
    }
    if (SignedYaw(car.Rotation()) <= -RotationLimit) {
        engine::Vec3 euler = car.Rotation().EulerAngles();
        car.SetRotation(engine::Quat::Euler(euler.x, -RotationLimit, euler.z));
    }
}

}  // namespace game
