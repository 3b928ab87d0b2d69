#pragma once

// The physics world's own records of the colliders and bodies in it. Internal to
// engine/physics: nothing outside the world's sources includes this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShapeKey.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
struct BodySlot;

/// An object's world pose and lossy scale.
struct ObjectPose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

/// A child object's world pose as the walk up the hierarchy computes it, short of its last
/// step: the root's own position, which the walk adds last. While nothing below the root has a
/// new pose stamp and the root keeps its rotation and scale, the world pose is this plus the
/// root's position, bit for bit: when only a car moved, each of its parts costs an addition.
struct RootedPose {
    const SceneObject* root = nullptr;  // nullptr: nothing kept
    /// The largest PoseStamp from the object up to, not including, the root.
    std::uint64_t stampBelowRoot = 0;
    Quat rootRotation;
    Vec3 rootScale;
    /// The object's position below the root, turned and scaled by the root.
    Vec3 offset;
    Quat rotation;
    Vec3 scale;
};

/// The pose last computed for a child object in a sync, with what it was computed from: the
/// parent and the child's local pose. Nothing moves during a sync, so a sibling with the same
/// local pose (a car's attachment points at its origin, say) has the same world pose, bit for
/// bit, without the walk up the hierarchy. Forgotten at the start of every sync: game code may
/// move anything between two.
struct ChildPoseMemo {
    const SceneObject* parent = nullptr;  // nullptr: nothing kept
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
    RootedPose pose;  // root and stamp not set
};

/// Which kind of record a Bullet object's user pointer holds.
enum class SlotKind : int { None = 0, Collider = 1, Body = 2 };

/// One collider in the world. A sync reads the first cache line for a collider at rest and
/// the second as well for one that moves; what only rebuilds, bodies and contacts need comes
/// after.
struct alignas(64) ColliderSlot {
    Collider* collider = nullptr;
    /// What the last sync saw: the object's WorldPoseStamp and the Center. With these, the
    /// trigger flag and the shape key unchanged (and no new body link, which clears `synced`),
    /// a sync has nothing to do.
    std::uint64_t poseStamp = 0;
    Vec3 center;
    bool isTrigger = false;
    bool synced = false;
    bool built = false;
    /// The own object may be awake (Bullet makes objects awake; only syncs put them to sleep,
    /// and nothing in the world wakes a static object).
    bool awake = false;
    ColliderShapeKey key{};
    /// Stamp of the own object's shape and frame, from the world's clock, new whenever a sync
    /// moves, reshapes or makes the object (a sync that finds the same pose keeps it). Two
    /// colliders share a stamp only when one took it from the other in the same sync, as a
    /// twin with the same shape at the same frame. Trigger pairs tested after it stay valid
    /// until it grows (see PhysicsDispatcher and TriggerPairLedger).
    std::uint64_t frameEpoch = 0;
    /// Own Bullet object: for colliders moved by code and for triggers (triggers never join a
    /// compound, so they keep no physical response).
    std::unique_ptr<btCollisionObject> object;

    /// The own object's broadphase proxy (nullptr without one).
    btBroadphaseProxy* proxy = nullptr;
    /// The collider frame last pushed to the own object.
    Vec3 framePosition;
    Quat frameRotation;
    /// The shape was built for this scale.
    Vec3 scale;
    /// Half-size of the own object's box in Bullet's broadphase at frameRotation (contact
    /// threshold not included), or negative when the shape's box is not a centre plus or minus
    /// a half-size (then Bullet's own shape code is asked every time).
    btVector3 boxExtent{-1, -1, -1};

    /// Handed out in registration order; orders trigger contacts.
    std::uint32_t id = 0;
    /// Position in PhysicsWorld's collider list.
    std::size_t index = 0;
    /// The body the collider moves with, or nullptr.
    BodySlot* body = nullptr;
    /// Built for `scale`; nullptr for shapeless colliders. A body's compound points at it, so
    /// it is only ever replaced through the world's retired list.
    std::unique_ptr<btCollisionShape> shape;
    /// The own object's trigger pairs in the broadphase (records of the TriggerPairLedger), in
    /// the line a pair test reads `body` from.
    std::vector<std::uint32_t> pairs;
    /// The object's pose below its root at the last sync that computed it (children only).
    RootedPose rootedPose;

    /// Links the collider to `newBody` (or none); the next sync looks at everything again.
    void SetBody(BodySlot* newBody) {
        body = newBody;
        synced = false;
    }

    /// A solid collider that is a child of its body's compound shape.
    bool InCompound() const { return body && shape && !isTrigger; }
};

/// One rigid body in the world.
struct BodySlot {
    Rigidbody* rigidbody = nullptr;
    std::size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    bool inWorld = false;
    /// Compound children in child order (by collider id), with the poses they were built at:
    /// position offset from the centre of mass in the body's rotated frame, and rotation.
    std::vector<ColliderSlot*> members;
    std::vector<Vec3> memberPositions;
    std::vector<Quat> memberRotations;
    bool membersDirty = true;
    // Settings as last pushed to Bullet.
    float mass = 0.0f;
    bool kinematic = false;
    bool useGravity = true;
    Vec3 centerOfMass;
    Vec3 scale{1, 1, 1};
    float drag = -1.0f;
    float angularDrag = -1.0f;
    float dragStep = 0.0f;
    /// The object pose last pushed to Bullet or written back from it.
    Vec3 position;
    Quat rotation;
};

/// The collider behind a Bullet object: its own object, or child `childIndex` of a body's
/// compound. nullptr for anything else.
inline ColliderSlot* SlotOf(const btCollisionObject& object, int childIndex) {
    switch (static_cast<SlotKind>(object.getUserIndex())) {
        case SlotKind::Collider:
            return static_cast<ColliderSlot*>(object.getUserPointer());
        case SlotKind::Body: {
            auto* body = static_cast<BodySlot*>(object.getUserPointer());
            bool valid = childIndex >= 0 && childIndex < static_cast<int>(body->members.size());
            return valid ? body->members[static_cast<std::size_t>(childIndex)] : nullptr;
        }
        default:
            return nullptr;
    }
}

}  // namespace engine
