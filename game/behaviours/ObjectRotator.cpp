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

/// The object's rotation: local, else world.
engine::Quat GetRotation(const engine::SceneObject& object, bool local) {
    return local ? object.LocalRotation() : object.Rotation();
}

void SetRotation(engine::SceneObject& object, bool local, engine::Quat rotation) {
    // Renormalized, so that thousands of steps do not drift off unit length.
    if (local) {
        object.SetLocalRotation(rotation.Normalized());
    } else {
        object.SetRotation(rotation.Normalized());
    }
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
    if (YRotationSpeed != 0.0f || ZRotationSpeed != 0.0f) {
        // Local and world rotation are the same without a parent: the common case.
        bool local = IsLocal || !object.Parent();
        if (YRotationSpeed != 0.0f) {
            engine::Quat turn = Turn(yTurn_, YRotationSpeed, TurnAboutY);
            SetRotation(object, local, turn * GetRotation(object, local));
        }
        if (ZRotationSpeed != 0.0f) {
            engine::Quat turn = Turn(zTurn_, ZRotationSpeed, TurnAboutZ);
            SetRotation(object, local, GetRotation(object, local) * turn);
        }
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

void ObjectRotator::DestroyThis(float time) {
    GetScene().Destroy(*this, time);
}

void ObjectRotator::SetAsInitial() {
    XRotationSpeed = InitialXRotationSpeed;
    YRotationSpeed = InitialYRotationSpeed;
    ZRotationSpeed = InitialZRotationSpeed;
}

}  // namespace game
