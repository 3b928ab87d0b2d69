#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/PhysicsStepListener.h"

namespace engine {

class Rigidbody;

/// A wheel on a body: a shapeless collider that acts through the physics step. Put it on an
/// object at the wheel's mount (its centre with the suspension fully extended is
/// `suspensionDistance` below the mount, along the object's down axis) under an object with a
/// Rigidbody. Without a body it does nothing.
///
/// Every physics step, before Bullet steps:
///  1. it casts its suspension ray down from the mount over `suspensionDistance + radius`,
///     skipping its own body and triggers;
///  2. grounded, it pushes the body up at the force point (`forceAppPointDistance` above the
///     base of the wheel, along the mount's up axis) with
///     sprung weight + spring * (compression - target compression) + damper * compression speed,
///     never pulling: a loaded wheel rests at `suspensionSpring.TargetPosition` of its travel
///     whatever the spring, and with Suspansion-style tuning (travel = weight / (target *
///     spring)) this is the plain spring k * compression;
///  3. the tyre drives with motor torque / radius along the wheel's heading (the mount's
///     forward turned by the steer angle about its up), brakes with brake torque / radius
///     (never reversing), and grips sideways against the contact's side speed; each force is
///     capped by its friction coefficient times the load, and the two together by the larger
///     coefficient times the load.
/// The sprung mass is the body's mass divided by the active wheel colliders on it.
///
/// The world pose (GetWorldPose) is the wheel's centre where the ray places it (fully extended
/// in the air), turned by the steer angle and the spin of rolling.
///
/// Setters ignore values that are not finite and keep the previous one.
class WheelCollider final : public Collider, public PhysicsStepListener {
public:
    WheelCollider() = default;
    ~WheelCollider() override;

    // Settings (scene file names in lowerCamelCase).
    /// Metres.
    float Radius = 0.5f;
    /// Metres of suspension travel.
    float SuspensionDistance = 0.3f;
    /// Metres above the base of the wheel at which suspension and tyre forces act.
    float ForceAppPointDistance = 0.0f;
    JointSpring SuspensionSpring;
    /// Friction coefficients of the tyre along its heading and across it.
    float ForwardFriction = 1.0f;
    float SidewaysFriction = 1.0f;

    void SetRadius(float metres);
    void SetSuspensionDistance(float metres);
    void SetForceAppPointDistance(float metres);
    void SetSuspensionSpring(JointSpring spring);

    /// Degrees about the mount's up axis, positive to the right.
    float SteerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees);
    /// Newton metres; positive drives forward. Kept and applied every step until changed.
    float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float newtonMetres);
    /// Newton metres; negative values count as 0.
    float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float newtonMetres);

    /// The body's mass divided by the active wheel colliders on it; 0 without a body. Always
    /// up to date (wheels enabled, disabled, moved or destroyed since the last step count at
    /// once) and cheap: it looks only at the wheels listening to a physics world.
    float SprungMass() const;
    /// Whether the suspension ray met ground in the last step.
    bool IsGrounded() const { return grounded_; }
    /// Spin speed in revolutions per minute, from the last step.
    float Rpm() const;
    /// The wheel's centre and rotation (mount rotation, then steer, then spin) now.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    /// The rotation of GetWorldPose alone, for code that turns a wheel's model.
    Quat WorldRotation() const;

    ColliderShapeKey ShapeKey() const override { return {0.0f, 0.0f, 0.0f, -1.0f}; }
    /// None: Bullet never sees a wheel.
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;

    void OnEnable() override;
    void OnDisable() override;
    void BeforeSimulate(PhysicsWorld& world, float stepSeconds) override;
    void WriteState(nlohmann::json& state) const override;

private:
    /// The mount's world pose in one step.
    struct Mount {
        Vec3 position;
        Quat rotation;
        Vec3 up;
    };

    Vec3 MountPosition() const;
    void StopListening();
    /// Suspension and tyre forces for one grounded step.
    void ApplyContactForces(Rigidbody& body, const Mount& mount, Vec3 normal, float compression,
                            float stepSeconds, Vec3 gravity);

    PhysicsWorld* listenedWorld_ = nullptr;
    float steerAngle_ = 0.0f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    bool grounded_ = false;
    /// Distance from the mount down to the wheel's centre, as the last step placed it.
    float length_ = -1.0f;  // below 0: not placed yet, fully extended
    float spinDegrees_ = 0.0f;
    float spinDegreesPerSecond_ = 0.0f;
};

}  // namespace engine
