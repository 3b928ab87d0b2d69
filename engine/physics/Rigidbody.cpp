/*
 * Gives a body one set of velocities and pushes whether or not Bullet holds it. While `rigid_` is
 * set, calls go straight to the Bullet body; while it is null, they read and change the fields
 * kept here, which the world hands over when it builds the body. Enabling enters the world, and
 * disabling or destruction leaves it. AddForceAtPosition is built from AddForce and AddTorque, so
 * their rules for kinematic and unbuilt bodies carry over to it.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/core/FieldCodec.h"

namespace engine {
namespace {

using B = BulletConvert;

}  // namespace

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // In an engine without a PhysicsWorld nothing is registered, and velocities stay in the
    // fields.
    if (PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::WriteState(nlohmann::json& state) const {
    Vec3 velocity = Velocity();
    Vec3 angular = AngularVelocity();
    state["velocity"] = FieldCodec<Vec3>::Write(velocity);
    state["angularVelocity"] = FieldCodec<Vec3>::Write(angular);
}

float Rigidbody::EffectiveMass() const {
    // The floor keeps the division in AddForce finite: at Mass 0, an impulse of 1 changes the
    // velocity by about 1e7.
    return std::max(Mass, 1e-7f);
}

bool Rigidbody::IsMovable() const {
    // Asks the Bullet body, not the IsKinematic setting, so a changed setting counts only once it
    // has reached Bullet. With no body yet the answer is true, which lets pushes gather.
    return !rigid_ || !rigid_->isKinematicObject();
}

Vec3 Rigidbody::Velocity() const {
    return rigid_ ? B::FromBullet(rigid_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (rigid_) {
        // On a kinematic body the value is dropped, not kept for later.
        if (IsMovable()) rigid_->setLinearVelocity(B::ToBullet(velocity));
    } else {
        velocity_ = velocity;
    }
}

Vec3 Rigidbody::AngularVelocity() const {
    return rigid_ ? B::FromBullet(rigid_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (rigid_) {
        if (IsMovable()) rigid_->setAngularVelocity(B::ToBullet(radiansPerSecond));
    } else {
        angularVelocity_ = radiansPerSecond;
    }
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    if (rigid_) return B::FromBullet(rigid_->getCenterOfMassPosition());
    const SceneObject& owner = Owner();
    // Scale first, then rotation, then position: a centre of (0, 1, 0) on an unrotated object at
    // (5, 0, 0) with scale 2 gives (5, 2, 0).
    return owner.Position() + owner.Rotation() * Vec3::Scale(CenterOfMass, owner.LossyScale());
}

Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
    Vec3 offset = worldPoint - WorldCenterOfMass();
    // Spin adds angular velocity cross offset: (0, 1, 0) at offset (1, 0, 0) adds (0, 0, -1).
    return Velocity() + Vec3::Cross(AngularVelocity(), offset);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    float mass = EffectiveMass();
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Bullet divides by mass again, so 3 m/s² on 2 kg goes in as 6 N.
            Vec3 newtons = mode == ForceMode::Force ? force : force * mass;
            if (rigid_) {
                rigid_->applyCentralForce(B::ToBullet(newtons));
            } else {
                pendingForce_ += newtons;
            }
            break;
        }
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            Vec3 change = mode == ForceMode::Impulse ? force / mass : force;
            // Going through the accessors makes this work with or without a Bullet body.
            if (IsMovable()) SetVelocity(Velocity() + change);
            break;
        }
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!rigid_) {
        // Without a Bullet body there is no inertia yet: keep torques, and velocity changes
        // that need none.
        if (mode == ForceMode::VelocityChange) {
            angularVelocity_ += torque;
        } else if (mode == ForceMode::Force) {
            pendingTorque_ += torque;
        }
        return;
    }
    if (!IsMovable()) return;
    btVector3 value = B::ToBullet(torque);
    switch (mode) {
        case ForceMode::Force:
            rigid_->applyTorque(value);
            break;
        case ForceMode::Acceleration:
            // Inertia-scaled, so the angular acceleration is what was asked for.
            rigid_->applyTorque(rigid_->getInvInertiaTensorWorld().inverse() * value);
            break;
        case ForceMode::Impulse:
            rigid_->applyTorqueImpulse(value);
            break;
        case ForceMode::VelocityChange:
            rigid_->setAngularVelocity(rigid_->getAngularVelocity() + value);
            break;
    }
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    Vec3 arm = worldPoint - WorldCenterOfMass();
    AddForce(force, mode);
    Vec3 torque = Vec3::Cross(arm, force);
    if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
        // Without a Bullet body an Impulse keeps only its linear part, as AddTorque drops the
        // turn.
        AddTorque(torque, mode);
    } else if (rigid_ && IsMovable()) {
        // Mass-free modes: scale by the mass so the point behaves as if hit by mass * force.
        AddTorque(torque * EffectiveMass(),
                  mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
    }
}

}  // namespace engine
