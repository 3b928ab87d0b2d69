#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShapeKey.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderSlot;

/// Base of every collider: a shape on an object that takes part in the physics world while the
/// component is enabled and its object active in the hierarchy (no PhysicsWorld system on the
/// engine: it simply takes no part).
///
/// - The shape follows the object's world pose and lossy scale, offset by `Center` (in the
///   object's own, scaled space). The layer is the object's layer, read when needed.
/// - A collider on an object with a Rigidbody, or on a child of one that has no Rigidbody of
///   its own, moves with that body and is part of its compound shape. Without a body it is
///   "moved by code": it takes its object's pose at the start of every physics step.
/// - A trigger has no physical response; an overlap with it is reported once, as
///   OnTriggerEnter, when it begins (see PhysicsWorld).
///
/// Careful: a type derived from a collider that overrides OnEnable / OnDisable must call the
/// base versions, or the collider never enters (or never leaves) the world.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    /// Reports overlaps instead of colliding. May be switched at any time.
    bool IsTrigger = false;
    /// Offset of the shape from the object's origin, in the object's own space.
    Vec3 Center;

    /// True while the collider takes part in a physics world.
    bool IsInWorld() const { return world_ != nullptr; }
    /// The body this collider moves with, or nullptr (moved by code, or not in a world).
    Rigidbody* AttachedRigidbody() const;
    /// The world-space box around the shape as Bullet last saw it; an empty box at the object's
    /// position while not in a world.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

    /// The settings that decide the shape, so that the world rebuilds it when they change.
    virtual ColliderShapeKey ShapeKey() const = 0;
    /// A new Bullet shape centred on the collider's frame, for an object of world scale `scale`
    /// (absolute values). nullptr means the collider has no shape of its own (wheel colliders):
    /// it stays registered but Bullet never sees it.
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;

private:
    friend class PhysicsWorld;

    PhysicsWorld* world_ = nullptr;
    ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
