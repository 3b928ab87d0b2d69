#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ForceMode.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
struct BodySlot;

/// Puts an object under physics: its colliders, and those of children without a Rigidbody of
/// their own, form one compound body. Takes part while enabled and active, like a collider.
///
/// - Dynamic (the default): Bullet moves it; after every step its pose is written back to the
///   object. Setting the object's pose from code teleports the body (its velocity is kept).
/// - Kinematic: it follows its object's pose, pushing dynamic bodies out of the way, and is
///   moved by nothing else. Forces and velocities set on it have no effect.
///
/// Units: metres, kilograms, seconds; angular velocities in radians per second.
/// Settings may be changed at any time; they reach Bullet at the next physics step. Bodies
/// never fall asleep, so a resting body always wakes to anything moved into it.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; values below 1e-7 count as 1e-7.
    float Mass = 1.0f;
    /// Linear damping: roughly the fraction of speed lost per second at low values.
    float Drag = 0.0f;
    /// Angular damping, the same way.
    float AngularDrag = 0.05f;
    bool UseGravity = true;
    bool IsKinematic = false;
    /// Centre of mass in the object's own (scaled) space. Not computed from the colliders.
    Vec3 CenterOfMass;

    /// Metres per second, world space. Kept while the body is out of the world.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    /// Radians per second about world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 radiansPerSecond);
    /// World-space velocity of a point moving with the body (wheels, impacts).
    Vec3 PointVelocity(Vec3 worldPoint) const;
    /// The centre of mass in world space.
    Vec3 WorldCenterOfMass() const;

    /// Pushes the body at its centre of mass. Force and Acceleration act over the next step;
    /// Impulse and VelocityChange at once. Before the body is in a world the push is kept and
    /// applied when it enters.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body, with the same modes (radians per second for VelocityChange). Before the
    /// body is in a world only Force and VelocityChange are kept: the others need its inertia.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A push at a world-space point: the force at the centre of mass plus the torque it makes.
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

    /// True while the body takes part in a physics world.
    bool IsInWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    /// `velocity` and `angularVelocity`.
    void WriteState(nlohmann::json& state) const override;

private:
    friend class PhysicsWorld;

    float EffectiveMass() const;
    bool IsMovable() const;

    PhysicsWorld* world_ = nullptr;
    BodySlot* slot_ = nullptr;
    btRigidBody* rigid_ = nullptr;  // set while the world has built the Bullet body
    // State kept while there is no Bullet body; handed over when it is built.
    Vec3 velocity_;
    Vec3 angularVelocity_;
    Vec3 pendingForce_;
    Vec3 pendingTorque_;
};

}  // namespace engine
