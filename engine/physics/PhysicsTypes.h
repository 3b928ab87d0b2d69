#pragma once

namespace engine {

class TypeRegistry;

/// Registers the physics components and their scene-file settings: Collider (abstract:
/// isTrigger, center), BoxCollider (size), SphereCollider (radius), CapsuleCollider (radius,
/// height, direction) and Rigidbody (mass, drag, angularDrag, useGravity, isKinematic,
/// centerOfMass). Safe to call more than once.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
