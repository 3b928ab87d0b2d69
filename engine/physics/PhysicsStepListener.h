#pragma once

namespace engine {

class PhysicsWorld;

/// Something that acts on bodies inside every physics step, after the world has taken the
/// objects' poses and before Bullet steps: the seam for wheel colliders.
///
/// How wheels plug in: a WheelCollider is a Collider whose MakeShape returns nullptr (the world
/// keeps it registered, knows its body through AttachedRigidbody, and never shows it to Bullet).
/// While in the world it registers a listener; in BeforeSimulate it casts its suspension ray
/// with PhysicsWorld::Raycast (leaving out its own body), works out spring,
/// damper, tyre and motor forces from Rigidbody::PointVelocity, and applies them with
/// Rigidbody::AddForceAtPosition. Its world pose for drawing follows from the ray.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;

    /// Called once per physics step, in the order listeners were added. May apply forces and
    /// raycast; must not add or remove colliders, bodies or listeners.
    virtual void BeforeSimulate(PhysicsWorld& world, float stepSeconds) = 0;
};

}  // namespace engine
