#include "game/behaviours/ObjectRotator.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/gameflow/GameManager.h"

namespace game {
namespace {

engine::Quat TurnAboutX(float degrees) { return engine::Quat::Euler({degrees, 0, 0}); }
engine::Quat TurnAboutY(float degrees) {
    return engine::Quat::AngleAxis(degrees, engine::Vec3::Up());
}
engine::Quat TurnAboutZ(float degrees) {
    return engine::Quat::AngleAxis(degrees, engine::Vec3::Forward());
}

}  // namespace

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
    // A turn about the own x axis is the local rotation times that turn.
    if (XRotationSpeed != 0.0f) {
        object.SetLocalRotation(object.LocalRotation() * Turn(xTurn_, XRotationSpeed, TurnAboutX));
    }
    // Adding to the y euler angle and writing the angles back is a turn about the vertical
    // before the rotation (euler order z, x, y); adding to z is a turn about the own z axis
    // after it. Both are done as that product: exact everywhere, also next to the poles where
    // reading euler angles back is ill-conditioned, and cheaper than the round trip.
    if (YRotationSpeed != 0.0f) {
        SetRotation(Turn(yTurn_, YRotationSpeed, TurnAboutY) * GetRotation());
    }
    if (ZRotationSpeed != 0.0f) {
        SetRotation(GetRotation() * Turn(zTurn_, ZRotationSpeed, TurnAboutZ));
    }
    XRotationSpeed += XRotationAcc;
    YRotationSpeed += YRotationAcc;
    ZRotationSpeed += ZRotationAcc;
}

const engine::Quat& ObjectRotator::Turn(CachedTurn& cache, float degrees, MakeTurn make) {
    if (cache.degrees != degrees) {
        cache.degrees = degrees;
        cache.turn = make(degrees);
    }
    return cache.turn;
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
