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
    // Adding to the y euler angle and writing the angles back is a turn about the vertical
    // before the rotation (euler order z, x, y); adding to z is a turn about the own z axis
    // after it. Both are done as that product: exact everywhere, also next to the poles where
    // reading euler angles back is ill-conditioned, and cheaper than the round trip.
    if (YRotationSpeed != 0.0f) {
        SetRotation(engine::Quat::AngleAxis(YRotationSpeed, engine::Vec3::Up()) * GetRotation());
    }
    if (ZRotationSpeed != 0.0f) {
        SetRotation(GetRotation() *
                    engine::Quat::AngleAxis(ZRotationSpeed, engine::Vec3::Forward()));
    }
    XRotationSpeed += XRotationAcc;
    YRotationSpeed += YRotationAcc;
    ZRotationSpeed += ZRotationAcc;
}

engine::Quat ObjectRotator::GetRotation() const {
    return IsLocal ? Owner().LocalRotation() : Owner().Rotation();
}

void ObjectRotator::SetRotation(engine::Quat rotation) {
    // Renormalized, so that thousands of steps do not drift off unit length.
    if (IsLocal) {
        Owner().SetLocalRotation(rotation.Normalized());
    } else {
        Owner().SetRotation(rotation.Normalized());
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
