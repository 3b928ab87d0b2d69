#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable has already taken the collider out; this covers odd teardown orders.
    if (world_) world_->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return world_ ? world_->BodyOf(*this) : nullptr;
}

Bounds Collider::WorldBounds() const {
    return world_ ? world_->BoundsOf(*this) : Bounds{Owner().Position(), Vec3::Zero()};
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = GetEngine().GetSystem<PhysicsWorld>()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
