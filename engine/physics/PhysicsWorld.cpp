#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/SameBits.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBroadphase.h"
#include "engine/physics/PhysicsCollisionGroups.h"
#include "engine/physics/PhysicsDispatcher.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/PhysicsStepListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerPairLedger.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

using B = BulletConvert;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

/// Where a collider's shape sits: its object's pose, offset by the scaled Center.
inline Vec3 FramePosition(Vec3 position, Quat rotation, Vec3 lossyScale, Vec3 center) {
    if (center == Vec3::Zero()) return position;
    return position + rotation * Vec3::Scale(center, lossyScale);
}

/// A body's Bullet frame: its object's pose moved to the centre of mass.
btTransform BodyFrame(Vec3 position, Quat rotation, Vec3 lossyScale, Vec3 centerOfMass) {
    return B::ToBullet(FramePosition(position, rotation, lossyScale, centerOfMass), rotation);
}

/// Common drag is "lose drag * dt of the speed per step"; Bullet damps by (1 - d)^dt.
float DragToDamping(float drag, float stepSeconds) {
    if (drag <= 0.0f || stepSeconds <= 0.0f) return 0.0f;
    double perStep = 1.0 / (1.0 + static_cast<double>(drag) * stepSeconds);
    double damping = 1.0 - std::pow(perStep, 1.0 / stepSeconds);
    return static_cast<float>(std::clamp(damping, 0.0, 1.0));
}

/// A compound child's pose from the local chain between it and the body's object, so that an
/// unmoved child gives the same numbers every step: offset from the centre of mass in world
/// units along the body's axes, and rotation.
void MemberPose(const SceneObject& bodyObject, const Collider& collider, Vec3 centerOfMass,
                Vec3 bodyScale, Vec3& position, Quat& rotation) {
    Vec3 offset = collider.Center;
    rotation = Quat::Identity();
    for (const SceneObject* node = &collider.Owner(); node && node != &bodyObject;
         node = node->Parent()) {
        offset =
            node->LocalRotation() * Vec3::Scale(offset, node->LocalScale()) + node->LocalPosition();
        rotation = node->LocalRotation() * rotation;
    }
    position = Vec3::Scale(offset - centerOfMass, bodyScale);
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto tree = std::make_unique<PhysicsBroadphase>();
    // Bodies get room ahead of them too (three half-sizes along their motion), so that they
    // leave their tree leaves every few steps rather than every step.
    tree->setVelocityPrediction(3.0f);
    return tree;
}

/// Root objects (most colliders moved by code) skip the walks up the hierarchy.
inline ObjectPose PoseOf(const SceneObject& object) {
    if (!object.Parent())
        return {object.LocalPosition(), object.LocalRotation(), object.LocalScale()};
    ObjectPose pose;
    object.WorldPose(pose.position, pose.rotation, pose.scale);
    return pose;
}

template <class Slot>
void SwapRemove(std::vector<std::unique_ptr<Slot>>& slots, Slot& slot) {
    std::size_t index = slot.index;
    if (index + 1 != slots.size()) {
        std::swap(slots[index], slots.back());
        slots[index]->index = index;
    }
    slots.pop_back();
}

/// Bodies keep their order (parents before children, as they entered), so that write-back
/// places a parent body before its child bodies read their poses.
void RemoveKeepingOrder(std::vector<std::unique_ptr<BodySlot>>& bodies, BodySlot& body) {
    std::size_t index = body.index;
    bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(index));
    for (std::size_t i = index; i < bodies.size(); ++i) bodies[i]->index = i;
}

}  // namespace

/// A collider's box for the broadphase: what Bullet's own update would compute, from the
/// cached half-size.
struct PhysicsWorld::QueuedBox {
    btBroadphaseProxy* proxy;
    btVector3 low;
    btVector3 high;
};

PhysicsWorld::PhysicsWorld()
    : lastChildPose_(std::make_unique<ChildPoseMemo>()),
      ledger_(std::make_unique<TriggerPairLedger>(triggers_)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<PhysicsDispatcher>(*configuration_, triggers_)),
      broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(B::ToBullet(gravity_));
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ledger_.get());
    // Bullet then refreshes only active objects' boxes: colliders moved by code sleep through
    // the steps in which they did not move.
    world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet objects leave the Bullet world before either is freed.
    for (auto& slot : colliders_) {
        DestroyOwnObject(*slot);
        slot->collider->world_ = nullptr;
        slot->collider->slot_ = nullptr;
    }
    for (auto& body : bodies_) {
        if (body->inWorld) world_->removeRigidBody(body->rigid.get());
        body->rigidbody->world_ = nullptr;
        body->rigidbody->slot_ = nullptr;
        body->rigidbody->rigid_ = nullptr;
    }
    bodies_.clear();
    colliders_.clear();
    retiredShapes_.clear();
    broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
}

void PhysicsWorld::Attach(Engine& engine) {
    engine_ = &engine;
    stepSeconds_ = engine.GetTime().fixedDeltaTime;
    SetGravity(engine.GetScene().Physics().gravity);
}

void PhysicsWorld::SceneLoading(Scene& scene) {
    SetGravity(scene.Physics().gravity);
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(B::ToBullet(gravity));
    for (auto& body : bodies_) ApplyGravity(*body);
}

// Registration -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &collider;
    slot->id = nextColliderId_++;
    slot->index = colliders_.size();
    collider.world_ = this;
    collider.slot_ = slot.get();
    colliders_.push_back(std::move(slot));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderSlot* slot = collider.slot_;
    if (collider.world_ != this || !slot) return;
    if (BodySlot* body = slot->body) {
        std::erase(body->members, slot);
        body->membersDirty = true;
    }
    DestroyOwnObject(*slot);
    RetireShape(std::move(slot->shape));
    ledger_->Forget(*slot);
    triggers_.Forget(slot->id);
    collider.world_ = nullptr;
    collider.slot_ = nullptr;
    SwapRemove(colliders_, *slot);
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.world_) return;
    const SceneObject* owner = &rigidbody.Owner();
    if (bodyByObject_.count(owner)) {
        Log::Warning("Rigidbody: " + owner->Path() +
                     " already has a Rigidbody in the physics world; this one is ignored");
        return;
    }
    auto body = std::make_unique<BodySlot>();
    body->rigidbody = &rigidbody;
    body->index = bodies_.size();
    rigidbody.world_ = this;
    rigidbody.slot_ = body.get();
    bodyByObject_[owner] = body.get();
    bodies_.push_back(std::move(body));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodySlot* body = rigidbody.slot_;
    if (rigidbody.world_ != this || !body) return;
    for (auto& slot : colliders_) {
        if (slot->body == body) slot->SetBody(nullptr);
    }
    if (body->rigid) {
        // The velocity stays with the component, for when it comes back.
        rigidbody.velocity_ = B::FromBullet(body->rigid->getLinearVelocity());
        rigidbody.angularVelocity_ = B::FromBullet(body->rigid->getAngularVelocity());
        if (body->inWorld) world_->removeRigidBody(body->rigid.get());
    }
    rigidbody.world_ = nullptr;
    rigidbody.slot_ = nullptr;
    rigidbody.rigid_ = nullptr;
    bodyByObject_.erase(&rigidbody.Owner());
    RemoveKeepingOrder(bodies_, *body);
    structureDirty_ = true;
}

void PhysicsWorld::AddStepListener(PhysicsStepListener& listener) {
    listeners_.push_back(&listener);
}

void PhysicsWorld::RemoveStepListener(PhysicsStepListener& listener) {
    std::erase(listeners_, &listener);
}

// The step ---------------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float stepSeconds) {
    if (stepSeconds <= 0.0f) return;
    stepSeconds_ = stepSeconds;
    SyncObjects();
    stepListeners_.assign(listeners_.begin(), listeners_.end());
    for (PhysicsStepListener* listener : stepListeners_) {
        listener->BeforeSimulate(*this, stepSeconds);
    }
    PushQueuedBoxes();
    if (bodies_.empty()) {
        // Nothing to move, solve or put to sleep: the collision pass (boxes, pairs, trigger
        // tests) is all that Bullet's step would do. Bullet refreshes the boxes of awake
        // objects only, and without bodies only objects new since the last sync are awake:
        // with none, the walk over every object is skipped. Every pair then has a trigger in
        // it and is the ledger's, which tests only what can have changed.
        if (awakeObjects_ > 0) world_->updateAabbs();
        world_->computeOverlappingPairs();
        if (ledger_->FewChanged(colliders_.size())) {
            pairsByChange_ = ledger_->ByChanges();
            ledger_->Pass(frameClock_, *broadphase_->getOverlappingPairCache());
        } else {
            // Most colliders moved (a crowd of cars): one walk over Bullet's pairs in their own
            // order beats a walk collider by collider.
            btDispatcherInfo& info = world_->getDispatchInfo();
            info.m_timeStep = stepSeconds;
            info.m_stepCount = 0;
            dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), info,
                                                   dispatcher_.get());
            pairsByChange_ = false;
            ledger_->PassedOver(frameClock_);
        }
    } else {
        // One internal step of exactly the step length: no substeps, no interpolation.
        world_->stepSimulation(stepSeconds, 0, stepSeconds);
        pairsByChange_ = false;
        ledger_->PassedOver(frameClock_);
    }
    WriteBackBodies();
    DeliverTriggerContacts();
}

void PhysicsWorld::SyncPoses() {
    SyncObjects();
    PushQueuedBoxes();
    // Outside a step Bullet would not refresh the boxes the queries rely on.
    world_->updateAabbs();
}

namespace {

/// Whether `last` was computed from the same parent and local pose as `object` has.
bool SameInputs(const ChildPoseMemo& last, const SceneObject& object) {
    return object.Parent() == last.parent && SameBits(object.LocalPosition(), last.localPosition) &&
           SameBits(object.LocalRotation(), last.localRotation) &&
           SameBits(object.LocalScale(), last.localScale);
}

}  // namespace

inline ObjectPose PhysicsWorld::SyncPoseOf(const SceneObject& object, RootedPose* kept) {
    if (!object.Parent()) return PoseOf(object);
    return ChildPoseOf(object, kept);
}

ObjectPose PhysicsWorld::ChildPoseOf(const SceneObject& object, RootedPose* kept) {
    const SceneObject* root = object.Parent();
    std::uint64_t stampBelowRoot = object.PoseStamp();
    for (const SceneObject* up = root->Parent(); up; up = up->Parent()) {
        stampBelowRoot = std::max(stampBelowRoot, root->PoseStamp());
        root = up;
    }
    if (kept && kept->root == root && kept->stampBelowRoot == stampBelowRoot &&
        SameBits(root->LocalRotation(), kept->rootRotation) &&
        SameBits(root->LocalScale(), kept->rootScale)) {
        return {kept->offset + root->LocalPosition(), kept->rotation, kept->scale};
    }
    ChildPoseMemo& last = *lastChildPose_;
    if (!last.parent || !SameInputs(last, object)) {
        if (!ComputeRootedPose(object, last.pose)) {
            last.parent = nullptr;
            if (kept) kept->root = nullptr;
            return PoseOf(object);
        }
        last.parent = object.Parent();
        last.localPosition = object.LocalPosition();
        last.localRotation = object.LocalRotation();
        last.localScale = object.LocalScale();
    }
    if (kept) {
        *kept = last.pose;
        kept->root = root;
        kept->stampBelowRoot = stampBelowRoot;
        kept->rootRotation = root->LocalRotation();
        kept->rootScale = root->LocalScale();
    }
    return {last.pose.offset + root->LocalPosition(), last.pose.rotation, last.pose.scale};
}

bool PhysicsWorld::ComputeRootedPose(const SceneObject& object, RootedPose& pose) {
    // The same operations in the same order as SceneObject::WorldPose, which ends by adding
    // the root's position to `offset`.
    constexpr std::size_t kDeepest = 4096;
    chain_.clear();
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        if (chain_.size() == kDeepest) return false;
        chain_.push_back(node);
    }
    std::size_t rootIndex = chain_.size() - 1;
    const SceneObject& root = *chain_[rootIndex];
    pose.rotation = root.LocalRotation();
    pose.scale = root.LocalScale();
    for (std::size_t i = rootIndex; i-- > 0;) {
        pose.rotation = pose.rotation * chain_[i]->LocalRotation();
        pose.scale = Vec3::Scale(pose.scale, chain_[i]->LocalScale());
    }
    Vec3 position = object.LocalPosition();
    for (std::size_t i = 1; i < rootIndex; ++i) {
        const SceneObject& node = *chain_[i];
        position =
            node.LocalRotation() * Vec3::Scale(position, node.LocalScale()) + node.LocalPosition();
    }
    pose.offset = root.LocalRotation() * Vec3::Scale(position, root.LocalScale());
    return true;
}

void PhysicsWorld::SyncObjects() {
    // Poses only hold within one sync: game code may move anything between two.
    lastChildPose_->parent = nullptr;
    lastMove_ = nullptr;
    if (!bodies_.empty()) ResolveBodies();
    for (auto& owned : colliders_) {
        ColliderSlot& slot = *owned;
        const Collider& collider = *slot.collider;
        std::uint64_t poseStamp = collider.Owner().WorldPoseStamp();
        ColliderShapeKey key = collider.ShapeKey();
        // Most colliders rest: nothing a sync reads has changed, and it would only put the
        // object back to sleep.
        if (slot.synced && poseStamp == slot.poseStamp && collider.IsTrigger == slot.isTrigger &&
            SameBits(key, slot.key) && SameBits(collider.Center, slot.center)) {
            PutToSleep(slot);
        } else {
            SyncCollider(slot, poseStamp, key);
        }
    }
    for (auto& body : bodies_) SyncBody(*body);
    dispatcher_->SetFrameClock(frameClock_);
    // Every compound now points at live shapes only.
    retiredShapes_.clear();
    structureDirty_ = false;
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& body : bodies_) {
        if (!body->rigid || body->kinematic) continue;
        const btTransform& frame = body->rigid->getWorldTransform();
        Quat rotation = B::FromBullet(frame.getRotation()).Normalized();
        Vec3 offset = rotation * Vec3::Scale(body->centerOfMass, body->scale);
        SceneObject& object = body->rigidbody->Owner();
        object.SetPosition(B::FromBullet(frame.getOrigin()) - offset);
        object.SetRotation(rotation);
        // Read back, so that the next step sees "unchanged" despite rounding in parents.
        body->position = object.Position();
        body->rotation = object.Rotation();
    }
}

// Structure --------------------------------------------------------------------------------

BodySlot* PhysicsWorld::FindBody(const SceneObject& object) const {
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        auto found = bodyByObject_.find(node);
        if (found != bodyByObject_.end()) return found->second;
    }
    return nullptr;
}

void PhysicsWorld::ResolveBodies() {
    // Walked every step, so re-parenting anywhere above a collider is noticed.
    for (auto& slot : colliders_) {
        BodySlot* body = FindBody(slot->collider->Owner());
        if (body == slot->body) continue;
        if (slot->body) slot->body->membersDirty = true;
        if (body) body->membersDirty = true;
        slot->SetBody(body);
    }
}

void PhysicsWorld::RetireShape(std::unique_ptr<btCollisionShape> shape) {
    if (shape) retiredShapes_.push_back(std::move(shape));
}

inline void PhysicsWorld::Restamp(ColliderSlot& slot, std::uint64_t epoch) {
    ledger_->Restamp(slot, epoch);
}

void PhysicsWorld::SyncCollider(ColliderSlot& slot, std::uint64_t poseStamp,
                                const ColliderShapeKey& key) {
    Collider& collider = *slot.collider;
    bool sameSettings = collider.IsTrigger == slot.isTrigger && SameBits(key, slot.key);
    bool wasSynced = slot.synced;
    slot.synced = true;
    slot.poseStamp = poseStamp;
    slot.center = collider.Center;
    ObjectPose pose = SyncPoseOf(collider.Owner(), &slot.rootedPose);
    Vec3 scale = Abs(pose.scale);
    bool flagChanged = collider.IsTrigger != slot.isTrigger;
    bool rebuilt = false;
    if (!slot.built || !sameSettings || !SameBits(scale, slot.scale)) {
        RebuildShape(slot, scale);
        rebuilt = true;
    }
    // Whether the collider wants an own object changes only with its shape, trigger flag or
    // body link (which clears `synced`): otherwise the last sync's answer, the object, stands.
    bool wantsOwnObject =
        wasSynced && !rebuilt ? slot.object != nullptr : slot.shape && !slot.InCompound();
    if (!wantsOwnObject) {
        DestroyOwnObject(slot);
        return;
    }
    Vec3 position = SameBits(collider.Center, Vec3::Zero())
                        ? pose.position
                        : FramePosition(pose.position, pose.rotation, pose.scale, collider.Center);
    if (rebuilt && slot.object && !flagChanged && bodies_.empty()) {
        // Without bodies nothing in Bullet keeps data about the old shape: a resized collider
        // keeps its object (and its pairs, which are tested again as its stamp is new).
        Restamp(slot, ++frameClock_);
        Reshape(slot, position, pose.rotation);
        return;
    }
    // A new shape or trigger flag enters Bullet afresh.
    if (rebuilt || !slot.object) {
        DestroyOwnObject(slot);
        slot.framePosition = position;
        slot.frameRotation = pose.rotation;
        Restamp(slot, ++frameClock_);
        CreateOwnObject(slot);
        return;
    }
    btCollisionObject& object = *slot.object;
    bool turned = !SameBits(pose.rotation, slot.frameRotation);
    if (turned || !SameBits(position, slot.framePosition)) {
        slot.framePosition = position;
        slot.frameRotation = pose.rotation;
        // Most moves are no twin's: the frame position tells, before any call.
        const ColliderSlot* twin =
            lastMove_ && SameBits(lastMove_->framePosition, position) ? FindTwin(slot) : nullptr;
        if (twin) {
            // The same shape at the same frame as the collider moved just before (parts of one
            // car at its origin): its transform and box, and its frame stamp, so that pair
            // tests against the two are asked once (see PhysicsDispatcher).
            object.setWorldTransform(twin->object->getWorldTransform());
            slot.boxExtent = twin->boxExtent;
            Restamp(slot, twin->frameEpoch);
            QueueBox(slot, false);
        } else if (turned) {
            object.setWorldTransform(B::ToBullet(position, pose.rotation));
            Restamp(slot, ++frameClock_);
            QueueBox(slot, true);
        } else {
            // An unturned collider keeps its basis: only the origin is written (no
            // quaternion-to-matrix conversion, and the basis is not even read).
            object.getWorldTransform().setOrigin(B::ToBullet(position));
            Restamp(slot, ++frameClock_);
            QueueBox(slot, false);
        }
        lastMove_ = &slot;
    }
    // Bullet refreshes the boxes of active objects only: ours are refreshed here when they
    // move. Trigger pairs are still tested every step (see PhysicsDispatcher), and solid pairs
    // against dynamic bodies too, as those are awake.
    PutToSleep(slot);
}

const ColliderSlot* PhysicsWorld::FindTwin(const ColliderSlot& slot) const {
    const ColliderSlot* other = lastMove_;
    // Cheapest and likeliest differences first; the collider's type last, as it decides what
    // shape the key stands for.
    bool twin = other && SameBits(other->framePosition, slot.framePosition) &&
                SameBits(other->frameRotation, slot.frameRotation) &&
                SameBits(other->key, slot.key) && SameBits(other->scale, slot.scale) &&
                other->shape->getShapeType() == slot.shape->getShapeType() &&
                typeid(*other->collider) == typeid(*slot.collider);
    return twin ? other : nullptr;
}

void PhysicsWorld::PutToSleep(ColliderSlot& slot) {
    if (!slot.awake) return;
    slot.awake = false;
    --awakeObjects_;
    if (slot.object->getActivationState() == ACTIVE_TAG)
        slot.object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::QueueBox(ColliderSlot& slot, bool measure) {
    btCollisionObject& object = *slot.object;
    const btTransform& frame = object.getWorldTransform();
    if (measure) MeasureBoxExtent(slot);
    QueuedBox box{slot.proxy, {}, {}};
    if (slot.boxExtent.x() >= 0) {
        box.low = frame.getOrigin() - slot.boxExtent;
        box.high = frame.getOrigin() + slot.boxExtent;
    } else {
        slot.shape->getAabb(frame, box.low, box.high);
    }
    // The room Bullet leaves around every box for contacts.
    btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                        gContactBreakingThreshold);
    box.low -= threshold;
    box.high += threshold;
    queuedBoxes_.push_back(box);
}

void PhysicsWorld::MeasureBoxExtent(ColliderSlot& slot) {
    switch (slot.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // What btBoxShape::getAabb computes, with the same operations (bit for bit), but
            // without the call, the transform copy and the corners: the turned box's reach is
            // its half-size with margin against the absolute basis.
            const auto& box = static_cast<const btBoxShape&>(*slot.shape);
            btScalar margin = box.getMargin();
            btVector3 half = box.getHalfExtentsWithoutMargin() + btVector3(margin, margin, margin);
            btMatrix3x3 reach = slot.object->getWorldTransform().getBasis().absolute();
            slot.boxExtent = half.dot3(reach[0], reach[1], reach[2]);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE:
        case CAPSULE_SHAPE_PROXYTYPE: {
            // These shapes' boxes are the origin plus or minus a half-size that depends on the
            // rotation only: asked at the origin, the high corner is that half-size.
            btVector3 low;
            slot.shape->getAabb(btTransform(slot.object->getWorldTransform().getBasis()), low,
                                slot.boxExtent);
            break;
        }
        default:
            slot.boxExtent.setValue(-1, -1, -1);
            break;
    }
}

void PhysicsWorld::PushQueuedBoxes() {
    auto& tree = static_cast<PhysicsBroadphase&>(*broadphase_);
    for (const QueuedBox& box : queuedBoxes_)
        tree.MoveBox(box.proxy, box.low, box.high, dispatcher_.get());
    queuedBoxes_.clear();
}

void PhysicsWorld::RebuildShape(ColliderSlot& slot, Vec3 scale) {
    Collider& collider = *slot.collider;
    ColliderShapeKey key = collider.ShapeKey();
    if (!slot.built || key != slot.key || !(scale == slot.scale)) {
        RetireShape(std::move(slot.shape));
        slot.shape = collider.MakeShape(scale);
        slot.key = key;
        slot.scale = scale;
        slot.built = true;
    }
    slot.isTrigger = collider.IsTrigger;
    if (slot.body) slot.body->membersDirty = true;
}

void PhysicsWorld::Reshape(ColliderSlot& slot, Vec3 position, Quat rotation) {
    slot.framePosition = position;
    slot.frameRotation = rotation;
    btCollisionObject& object = *slot.object;
    object.setCollisionShape(slot.shape.get());
    object.setWorldTransform(B::ToBullet(position, rotation));
    QueueBox(slot, true);
}

void PhysicsWorld::CreateOwnObject(ColliderSlot& slot) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(slot.shape.get());
    object->setUserPointer(&slot);
    object->setUserIndex(static_cast<int>(SlotKind::Collider));
    object->setWorldTransform(B::ToBullet(slot.framePosition, slot.frameRotation));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (slot.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    CollisionGroups groups = slot.isTrigger ? CollisionGroups::Trigger() : CollisionGroups::Moved();
    world_->addCollisionObject(object.get(), groups.group, groups.mask);
    slot.proxy = object->getBroadphaseHandle();
    slot.awake = true;
    ++awakeObjects_;
    slot.object = std::move(object);
    MeasureBoxExtent(slot);
}

void PhysicsWorld::DestroyOwnObject(ColliderSlot& slot) {
    if (!slot.object) return;
    // A queued box must not outlive its proxy.
    PushQueuedBoxes();
    world_->removeCollisionObject(slot.object.get());
    slot.object.reset();
    slot.proxy = nullptr;
    if (slot.awake) --awakeObjects_;
    slot.awake = false;
}

void PhysicsWorld::SyncBody(BodySlot& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    SceneObject& object = rigidbody.Owner();
    ObjectPose pose = SyncPoseOf(object);
    Vec3 position = pose.position;
    Quat rotation = pose.rotation;
    Vec3 lossy = pose.scale;
    bool frameChanged = !(rigidbody.CenterOfMass == body.centerOfMass) || !(lossy == body.scale);
    body.centerOfMass = rigidbody.CenterOfMass;
    body.scale = lossy;
    btTransform frame = BodyFrame(position, rotation, lossy, body.centerOfMass);

    bool rebuild = !body.rigid || body.membersDirty || frameChanged;
    if (body.membersDirty) {
        body.members.clear();
        for (auto& slot : colliders_) {
            if (slot->body == &body && slot->InCompound()) body.members.push_back(slot.get());
        }
        std::sort(body.members.begin(), body.members.end(),
                  [](const ColliderSlot* a, const ColliderSlot* b) { return a->id < b->id; });
        body.membersDirty = false;
    }
    for (std::size_t i = 0; i < body.members.size() && !rebuild; ++i) {
        Vec3 relative;
        Quat turn;
        MemberPose(object, *body.members[i]->collider, body.centerOfMass, lossy, relative, turn);
        rebuild = !(relative == body.memberPositions[i]) || !(turn == body.memberRotations[i]);
    }
    if (rebuild) RebuildCompound(body, frame);

    if (rigidbody.IsKinematic != body.kinematic || rigidbody.EffectiveMass() != body.mass) {
        ApplyMassAndFlags(body);
    }
    if (rigidbody.UseGravity != body.useGravity) {
        body.useGravity = rigidbody.UseGravity;
        ApplyGravity(body);
    }
    ApplyDrag(body);

    bool moved = !(position == body.position) || !(rotation == body.rotation);
    if (moved || frameChanged) {
        body.position = position;
        body.rotation = rotation;
        body.rigid->setWorldTransform(frame);
        // A kinematic body keeps its previous pose there, so Bullet infers its velocity from
        // the move; a dynamic one is teleported.
        if (!body.kinematic) body.rigid->setInterpolationWorldTransform(frame);
    }
}

void PhysicsWorld::RebuildCompound(BodySlot& body, const btTransform& frame) {
    const SceneObject& object = body.rigidbody->Owner();
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.members.size()));
    body.memberPositions.clear();
    body.memberRotations.clear();
    for (ColliderSlot* member : body.members) {
        Vec3 relative;
        Quat turn;
        MemberPose(object, *member->collider, body.centerOfMass, body.scale, relative, turn);
        body.memberPositions.push_back(relative);
        body.memberRotations.push_back(turn);
        compound->addChildShape(B::ToBullet(relative, turn.Normalized()), member->shape.get());
    }
    if (!body.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
        info.m_startWorldTransform = frame;
        body.rigid = std::make_unique<btRigidBody>(info);
        body.rigid->setUserPointer(&body);
        body.rigid->setUserIndex(static_cast<int>(SlotKind::Body));
        // Gravity is ours to set per body; sleeping bodies would miss things moved by code.
        body.rigid->setFlags(body.rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.rigid->forceActivationState(DISABLE_DEACTIVATION);
        body.position = object.Position();
        body.rotation = object.Rotation();
        body.compound = std::move(compound);
        body.useGravity = body.rigidbody->UseGravity;
        ApplyMassAndFlags(body);
        Rigidbody& rigidbody = *body.rigidbody;
        rigidbody.rigid_ = body.rigid.get();
        // Hand over what was set while there was no Bullet body.
        rigidbody.SetVelocity(rigidbody.velocity_);
        rigidbody.SetAngularVelocity(rigidbody.angularVelocity_);
        rigidbody.AddForce(rigidbody.pendingForce_);
        rigidbody.AddTorque(rigidbody.pendingTorque_);
        rigidbody.pendingForce_ = {};
        rigidbody.pendingTorque_ = {};
        return;
    }
    // Bullet caches per-pair data for the old shape: the body re-enters with the new one.
    if (body.inWorld) world_->removeRigidBody(body.rigid.get());
    body.inWorld = false;
    body.rigid->setCollisionShape(compound.get());
    body.compound = std::move(compound);
    ApplyMassAndFlags(body);
}

void PhysicsWorld::ApplyMassAndFlags(BodySlot& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& rigid = *body.rigid;
    if (body.inWorld) world_->removeRigidBody(&rigid);
    body.kinematic = rigidbody.IsKinematic;
    body.mass = rigidbody.EffectiveMass();
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setLinearVelocity(btVector3(0, 0, 0));
        rigid.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        rigid.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        if (body.compound->getNumChildShapes() > 0) {
            body.compound->calculateLocalInertia(body.mass, inertia);
        } else {
            // No solid shape: inertia of a ball of radius 0.5, so torques stay sane.
            float ball = 0.1f * body.mass;
            inertia.setValue(ball, ball, ball);
        }
        rigid.setMassProps(body.mass, inertia);
    }
    rigid.updateInertiaTensor();
    CollisionGroups groups =
        body.kinematic ? CollisionGroups::Kinematic() : CollisionGroups::Dynamic();
    world_->addRigidBody(&rigid, groups.group, groups.mask);
    body.inWorld = true;
    ApplyGravity(body);
}

void PhysicsWorld::ApplyGravity(BodySlot& body) {
    if (!body.rigid) return;
    bool falls = body.useGravity && !body.kinematic;
    body.rigid->setGravity(falls ? B::ToBullet(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyDrag(BodySlot& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    if (rigidbody.Drag == body.drag && rigidbody.AngularDrag == body.angularDrag &&
        stepSeconds_ == body.dragStep) {
        return;
    }
    body.drag = rigidbody.Drag;
    body.angularDrag = rigidbody.AngularDrag;
    body.dragStep = stepSeconds_;
    body.rigid->setDamping(DragToDamping(body.drag, stepSeconds_),
                           DragToDamping(body.angularDrag, stepSeconds_));
}

}  // namespace engine
