/*
 * Turns a held finger into sideways steps of the object. The hub's hold signal runs Move, which
 * does the whole frame: dead zone, side and limit tests, then wheels, step and tilt. The physics
 * step only eases wheels and body back while no drag is active. ShouldMove also refreshes the
 * anchor from which side and distance are measured, so it has to run before those are read.
 */
#include "game/vehicle/ObjectAxisVelocityController.h"

#include "engine/core/Scene.h"
#include "engine/math/SameBits.h"
#include "game/gameflow/GameManager.h"
#include "game/input/ClickEventsController.h"
#include "game/support/Support.h"

namespace game {

namespace {

// Each easing call closes this share of the remaining gap.
constexpr float kEaseFactor = 0.25f;

// Without a game manager the run counts as not ended, so the drag still works.
bool IsGameEnded() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && manager->IsGameEnded;
}

// Stricter than IsGameEnded: once the ending event starts the drag stops, but Move and the physics
// step still run and ease the wheels and body back.
bool IsGameEndedOrEnding() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && (manager->IsGameEnded || manager->IsGameEndingEventStarted);
}

}  // namespace

void ObjectAxisVelocityController::OnStart() {
    // Both values are snapshots of the settings. Changing Speed or MaxSpeed later leaves them as
    // they were, so the speed ramp and GetSpeedRatio would need them computed again.
    SpeedDifference = MaxSpeed - Speed;
    MinSpeed = Speed;
    if (ClickEventsController* hub = ClickEventsController::Instance.Get()) {
        hub->OnClickDown.Subscribe(
            this, &ObjectAxisVelocityController::SetInitialPositionAsInitialPosition);
        hub->OnClickHold.Subscribe(this, &ObjectAxisVelocityController::Move);
    }
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->OnGameEndedInvoked.Subscribe(this, &ObjectAxisVelocityController::DestroyThis);
    }
}

void ObjectAxisVelocityController::OnPhysicsStep() {
    if (IsRemoved() || IsGameEnded()) return;
    // While the finger drives the car the frame handler does the easing.
    if (ShouldMove()) return;
    SetWheelAngles(0.0f);
    SetDampingPosition();
}

void ObjectAxisVelocityController::Move() {
    if (IsRemoved() || IsGameEnded()) return;
    // A finger resting in the dead zone lands here, while the physics step eases back as well.
    if (!ShouldMove()) {
        SetWheelAngles(0.0f);
        SetDampingPosition();
        return;
    }
    bool isRight = ShouldGoRight();
    // Only the limit on the finger's side is tested, so a car at or past one limit can still be
    // driven back. With MaxLimit 2 and the car at 2.1, a move to the right is refused and one to
    // the left goes on.
    if (isRight ? IsInRightLimit() : IsInLeftLimit()) {
        SetWheelAngle(isRight);
        SetVelocity(isRight);
        SetDampingPosition(isRight);
    } else {
        SetWheelAngles(0.0f);
        SetDampingPosition();
    }
}

// The anchor is refreshed only after the hold and end-of-run tests pass; an earlier return leaves
// it unchanged. With the anchor at 300 and MoveOffset 20, a finger at 310 does not move the car
// and one at 330 does.
bool ObjectAxisVelocityController::ShouldMove() {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub || !hub->IsHolded) return false;
    if (IsGameEndedOrEnding()) return false;
    float hold = Support::GetVectorAxis(hub->GetHoldPosition(), Axis);
    SetInitialPositionAsInitialPosition();
    float anchor = Support::GetVectorAxis(InitialPosition, Axis);
    return !Support::IsNumberBetweenGivenNumberOffset(hold, anchor, MoveOffset);
}

bool ObjectAxisVelocityController::ShouldGoRight() const {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub) return false;
    return Support::GetVectorAxis(hub->GetHoldPosition(), Axis) >=
           Support::GetVectorAxis(InitialPosition, Axis);
}

bool ObjectAxisVelocityController::IsInRightLimit() const {
    return Support::GetVectorAxis(Owner().LocalPosition(), Axis) < MaxLimit;
}

bool ObjectAxisVelocityController::IsInLeftLimit() const {
    return Support::GetVectorAxis(Owner().LocalPosition(), Axis) > MinLimit;
}

// The step grows linearly with the drag. With Speed 0.1, MaxSpeed 0.3 and a full-speed distance of
// 200, a drag of 100 gives 0.1 + 0.5 * 0.2 = 0.2. The distance counts both screen coordinates, so
// dragging along the other one also lengthens the step.
void ObjectAxisVelocityController::SetVelocity(bool isRight) {
    CurrentSpeed = Speed;
    float distance = DragDistance();
    if (AdjustableSpeed) {
        // A level whose full-speed distance is 0 (or less) is at full speed from the anchor
        // on; dividing by it would give 0 / 0 for a finger on the anchor.
        if (distance > MaxDragDistanceForMaxSpeed || MaxDragDistanceForMaxSpeed <= 0.0f) {
            CurrentSpeed = MaxSpeed;
        } else {
            CurrentSpeed = Speed + (distance / MaxDragDistanceForMaxSpeed) * SpeedDifference;
        }
    }
    // The direction goes into the step alone; CurrentSpeed stays free of it because GetSpeedRatio
    // compares it with MinSpeed and MaxSpeed.
    float step = isRight ? CurrentSpeed : -CurrentSpeed;
    engine::Vec3 local = Owner().LocalPosition();
    float moved = Support::GetVectorAxis(local, Axis) + step;
    Owner().SetLocalPosition(Support::SetVectorsSingleAxis(local, Axis, moved));
}

// Without a side the target stays level. Each call starts from the body's present rotation, so
// about 0.75^4, or 32%, of a gap is left after four calls, and the pace depends on how often it is
// called.
void ObjectAxisVelocityController::SetDampingPosition(std::optional<bool> isRight) {
    engine::Quat target = engine::Quat::Identity();
    if (isRight.has_value() && ShouldMove() && IsInDampingLimit()) {
        target = engine::Quat::Euler(*isRight ? RightDamping : LeftDamping);
    }
    DampTarget = target;
    engine::SceneObject* body = DampingTransform.Get();
    if (!body) return;
    body->SetLocalRotation(engine::Quat::Lerp(body->LocalRotation(), DampTarget, kEaseFactor));
}

bool ObjectAxisVelocityController::IsInDampingLimit() const {
    return DragDistance() >= DampingLimit;
}

// With MinSpeed 0.1, MaxSpeed 0.3 and CurrentSpeed 0.2 the ratio is 0.5. The clamp matters before
// the first move, when CurrentSpeed still has its scene value and may lie outside the range.
float ObjectAxisVelocityController::GetSpeedRatio() const {
    if (!AdjustableSpeed) return 1.0f;
    float range = MaxSpeed - MinSpeed;
    // A level whose speed range is empty turns like one without adjustable speed.
    if (range == 0.0f) return 0.0f;
    return Support::GetMinMaxIfOutOfBound((CurrentSpeed - MinSpeed) / range, 0.0f, 1.0f);
}

void ObjectAxisVelocityController::SetWheelAngle(bool isRight) {
    SetWheelAngles(isRight ? WheelAngle : -WheelAngle);
}

// The target is a whole local rotation, so any pitch or roll a wheel has is eased away together
// with the turn.
void ObjectAxisVelocityController::SetWheelAngles(float angle) {
    // The same few angles come every step (0 while straight): their turn is made once.
    if (!wheelTarget_ || !engine::SameBits(wheelTarget_->angle, angle)) {
        wheelTarget_ = WheelTarget{angle, engine::Quat::Euler(0.0f, angle, 0.0f)};
    }
    const engine::Quat& target = wheelTarget_->turn;
    for (const engine::Ref<engine::SceneObject>& wheel : FrontWheels) {
        if (!wheel) continue;
        wheel->SetLocalRotation(engine::Quat::Lerp(wheel->LocalRotation(), target, kEaseFactor));
    }
}

void ObjectAxisVelocityController::SetInitialPositionAsInitialPosition() {
    if (IsRemoved() || IsGameEnded()) return;
    if (ClickEventsController* hub = ClickEventsController::Instance.Get()) {
        InitialPosition = hub->GetInitialPosition();
    }
}

void ObjectAxisVelocityController::SetInitialPositionAsHoldPosition() {
    if (IsGameEnded()) return;
    if (ClickEventsController* hub = ClickEventsController::Instance.Get()) {
        InitialPosition = hub->GetHoldPosition();
    }
}

void ObjectAxisVelocityController::DestroyThis() {
    // A repeated end signal must not destroy the component twice.
    if (IsRemoved()) return;
    GetScene().Destroy(*this);
}

float ObjectAxisVelocityController::DragDistance() const {
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub) return 0.0f;
    return Support::GetDistanceBetweenTwoVectors(InitialPosition, hub->GetHoldPosition());
}

}  // namespace game
