#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/Wheel.h"

namespace game {

/// Drives the physics car: when the run starts it gives the rigid body `InitialVelocity` along
/// the world's forward axis (whatever the car's heading) and every wheel `MotorTorque`, which
/// the wheel colliders keep applying until changed. After every frame it turns each visual
/// wheel to its collider's world rotation (steer and spin), from the first frame on; the
/// visuals' positions are left alone.
///
/// At creation it takes the rigid body of its object and puts its centre of mass at the
/// object's origin. Subscribes to GameManager::Instance's OnGameStarted before the first
/// frame; without a game manager the car never starts.
class CarEngine : public engine::Component {
public:
    // Settings.
    std::vector<Wheel> Wheels;
    float MotorTorque = 0.0f;
    /// Brake torque given to every wheel by Brake.
    float BreakTorque = 0.0f;
    /// Metres per second along world +z at the start.
    float InitialVelocity = 0.0f;

    /// The rigid body of the same object, taken at creation.
    engine::Ref<engine::Rigidbody> rigidbody;

    void OnCreate() override;
    void OnStart() override;
    void OnLateFrame() override;

    /// Rigid body velocity = InitialVelocity * (0, 0, 1).
    void SetInitialVelocity();
    /// Every wheel: motor torque MotorTorque, brake torque 0.
    void Move();
    /// Every wheel: motor torque 0, brake torque BreakTorque.
    void Brake();

private:
    void SetTorque(float motorTorque, float breakTorque);
    void AnimateWheels();
};

}  // namespace game
