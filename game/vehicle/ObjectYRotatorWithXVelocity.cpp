/*
 * Yaws and leans the object along with the sideways drag. Each physics step takes one path: a
 * driven turn, or a turn back toward straight while isAvailable_ says there is a turn to undo.
 * Both go through Turn, which stores the step size that the snap to identity then uses as its
 * tolerance.
 */
#include "game/vehicle/ObjectYRotatorWithXVelocity.h"

#include "game/support/Support.h"

namespace game {

void ObjectYRotatorWithXVelocity::OnCreate() {
    RotationSpeedDifference = MaxRotationSpeed - RotationSpeed;
}

void ObjectYRotatorWithXVelocity::OnPhysicsStep() {
    if (IsRemoved()) return;
    if (ShouldMove()) {
        SetIsAvailableTrue();
        if (ShouldGoRight()) {
            if (IsInRightLimit()) {
                RotateRight(false);
                return;
            }
        } else if (IsInLeftLimit()) {
            RotateLeft(false);
            return;
        }
        // At the sideways limit on the finger's side: come back toward straight.
    } else if (!isAvailable_) {
        return;
    }
    RotateThroughCenter();
}

// A world yaw of 350 reads as -10, so a turn to the left is below zero.
float ObjectYRotatorWithXVelocity::GetAngle() const {
    return Support::GetAngle(Owner().EulerAngles().y, Enums::EulerLimits::R180);
}

void ObjectYRotatorWithXVelocity::RotateRight(bool rotateBackSpeed) {
    // The limit is tested before the turn: with a limit of 30 and a step of 4, a yaw of 29 becomes
    // 33 and the next call does nothing.
    if (GetAngle() >= YRightRotation) return;
    Turn(1.0f, rotateBackSpeed);
}

void ObjectYRotatorWithXVelocity::RotateLeft(bool rotateBackSpeed) {
    if (GetAngle() <= YLeftRotation) return;
    Turn(-1.0f, rotateBackSpeed);
}

void ObjectYRotatorWithXVelocity::Turn(float sign, bool rotateBackSpeed) {
    engine::Vec3 euler = Owner().EulerAngles();
    float speed = GetRotationSpeed(rotateBackSpeed);
    engine::Vec3 lean = rotateBackSpeed ? LeanBack : Lean;
    // Adding -v is exact subtraction, so a left turn is e - s - L to the last bit.
    Owner().SetEulerAngles(
        {euler.x + sign * lean.x, euler.y + sign * speed + sign * lean.y, euler.z + sign * lean.z});
}

void ObjectYRotatorWithXVelocity::RotateThroughCenter() {
    if (CheckIfYAngleIsInRange()) return;
    if (GetAngle() < 0.0f) {
        RotateRight(true);
    } else {
        RotateLeft(true);
    }
    // Testing again after the turn snaps within the same step: with no yaw lean, a yaw of 5 turned
    // back by 3 leaves 2, which is within 3 of straight.
    CheckIfYAngleIsInRange();
}

bool ObjectYRotatorWithXVelocity::CheckIfYAngleIsInRange() {
    float angle = GetAngle();
    float range = CurrentRotationSpeed;
    if (angle - range <= 0.0f && angle + range >= 0.0f) {
        SetIsAvailableFalse();
        SetRotationAsZero();
        return true;
    }
    return false;
}

void ObjectYRotatorWithXVelocity::SetRotationAsZero() {
    Owner().SetRotation(engine::Quat::Identity());
}

float ObjectYRotatorWithXVelocity::GetRotationSpeed(bool rotateBackSpeed) {
    if (rotateBackSpeed) {
        CurrentRotationSpeed = RotateBackSpeed;
    } else {
        CurrentRotationSpeed = RotationSpeed;
        // With RotationSpeed 1, MaxRotationSpeed 3 and a ratio of 0.5 the step is 1 + 2 * 0.5 = 2.
        if (AdjustableSpeed) CurrentRotationSpeed += RotationSpeedDifference * GetSpeedRatio();
    }
    return CurrentRotationSpeed;
}

}  // namespace game
