/*
 * Launches the car when the game manager signals the start: one handler gives the body its speed
 * and the other puts torque on the wheels. The visual wheels follow later, in the late frame step,
 * by copying each collider's rotation.
 */
#include "game/vehicle/CarEngine.h"

#include "engine/core/SceneObject.h"
#include "game/gameflow/GameManager.h"

namespace game {

void CarEngine::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody>();
    if (rigidbody) rigidbody->CenterOfMass = engine::Vec3::Zero();
}

void CarEngine::OnStart() {
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->OnGameStarted.Subscribe(this, &CarEngine::SetInitialVelocity);
        manager->OnGameStarted.Subscribe(this, &CarEngine::Move);
    }
}

void CarEngine::OnLateFrame() {
    AnimateWheels();
}

void CarEngine::SetInitialVelocity() {
    if (rigidbody) rigidbody->SetVelocity(engine::Vec3::Forward() * InitialVelocity);
}

void CarEngine::Move() {
    SetTorque(MotorTorque, 0.0f);
}

void CarEngine::Brake() {
    SetTorque(0.0f, BreakTorque);
}

// Both torques are written together, so Move also releases the brake and Brake also cuts the
// motor. A wheel without a collider is skipped.
void CarEngine::SetTorque(float motorTorque, float breakTorque) {
    for (const Wheel& wheel : Wheels) {
        if (!wheel.Collider) continue;
        wheel.Collider->SetMotorTorque(motorTorque);
        wheel.Collider->SetBrakeTorque(breakTorque);
    }
}

void CarEngine::AnimateWheels() {
    for (const Wheel& wheel : Wheels) {
        if (!wheel.Collider || !wheel.Object) continue;
        wheel.Object->SetRotation(wheel.Collider->WorldRotation());
    }
}

}  // namespace game
