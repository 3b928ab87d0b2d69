#include "game/behaviours/ObjectRotator.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/gameflow/GameManager.h"

namespace game {

void ObjectRotator::OnCreate() {
    InitialXRotationSpeed = XRotationSpeed;
    InitialYRotationSpeed = YRotationSpeed;
    InitialZRotationSpeed = ZRotationSpeed;
}

void ObjectRotator::OnPhysicsStep() {
    if (StopOnGameNotStarted) {
        GameManager* manager = GameManager::Instance.Get();
        if (!manager || !manager->IsGameStarted) return;
    }
    engine::SceneObject& object = Owner();
    if (XRotationSpeed != 0.0f) object.Rotate({XRotationSpeed, 0, 0});
    // Each euler axis goes through its own read and write, so z sees the result of y. An axis
    // at speed 0 is skipped: adding 0 would only round-trip the rotation through euler angles,
    // the costliest part of the step.
    if (YRotationSpeed != 0.0f) {
        engine::Vec3 angles = EulerAngles();
        angles.y += YRotationSpeed;
        SetEulerAngles(angles);
    }
    if (ZRotationSpeed != 0.0f) {
        engine::Vec3 angles = EulerAngles();
        angles.z += ZRotationSpeed;
        SetEulerAngles(angles);
    }
    XRotationSpeed += XRotationAcc;
    YRotationSpeed += YRotationAcc;
    ZRotationSpeed += ZRotationAcc;
}

engine::Vec3 ObjectRotator::EulerAngles() const {
    return IsLocal ? Owner().LocalEulerAngles() : Owner().EulerAngles();
}

void ObjectRotator::SetEulerAngles(engine::Vec3 degrees) {
    if (IsLocal) {
        Owner().SetLocalEulerAngles(degrees);
    } else {
        Owner().SetEulerAngles(degrees);
    }
}

void ObjectRotator::DestroyThis(float time) {
    GetScene().Destroy(*this, time);
}

void ObjectRotator::SetAsInitial() {
    XRotationSpeed = InitialXRotationSpeed;
    YRotationSpeed = InitialYRotationSpeed;
    ZRotationSpeed = InitialZRotationSpeed;
}

}  // namespace game
