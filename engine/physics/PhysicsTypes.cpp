/*
 * Ties the names of physics component settings to the C++ members that hold them, through one
 * chain of calls on the type registry per component. The collider types build on the entry for
 * their shared base, while the rigid body stands alone.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

// The fields are pointers to plain data members, so writing through one runs no setter. For
// isTrigger and center that is enough: the world's sync compares both with what it last saw and
// updates the collider when they differ.
void RegisterPhysicsTypes(TypeRegistry& registry) {
    // The base first, so the concrete colliders find it and inherit its settings.
    registry.Add<Collider>("Collider")
        .Field("isTrigger", &Collider::IsTrigger)
        .Field("center", &Collider::Center);
    registry.Add<BoxCollider, Collider>("BoxCollider").Field("size", &BoxCollider::Size);
    registry.Add<SphereCollider, Collider>("SphereCollider")
        .Field("radius", &SphereCollider::Radius);
    registry.Add<CapsuleCollider, Collider>("CapsuleCollider")
        .Field("radius", &CapsuleCollider::Radius)
        .Field("height", &CapsuleCollider::Height)
        .Field("direction", &CapsuleCollider::Direction);
    // isTrigger and center are inherited; a wheel ignores isTrigger.
    registry.Add<WheelCollider, Collider>("WheelCollider")
        .Field("radius", &WheelCollider::Radius)
        .Field("suspensionDistance", &WheelCollider::SuspensionDistance)
        .Field("forceAppPointDistance", &WheelCollider::ForceAppPointDistance)
        .Field("suspensionSpring", &WheelCollider::SuspensionSpring)
        .Field("forwardFriction", &WheelCollider::ForwardFriction)
        .Field("sidewaysFriction", &WheelCollider::SidewaysFriction);
    // No base is named, so the whole list stands here. Velocities and pending forces are left out,
    // being run-time state.
    registry.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::Mass)
        .Field("drag", &Rigidbody::Drag)
        .Field("angularDrag", &Rigidbody::AngularDrag)
        .Field("useGravity", &Rigidbody::UseGravity)
        .Field("isKinematic", &Rigidbody::IsKinematic)
        .Field("centerOfMass", &Rigidbody::CenterOfMass);
}

}  // namespace engine
