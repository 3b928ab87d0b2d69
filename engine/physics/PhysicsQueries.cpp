// Queries on the physics world: raycasts, bounds, and outlines for debug drawing.
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ExactRayTest.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugLines.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

using B = BulletConvert;

/// Walks the colliders whose boxes Bullet's tree finds along the ray and intersects each one
/// exactly (see ExactRayTest), filtered per collider by layer, trigger flag and body. Compound
/// bodies are tested per child, since children may sit on other layers. Bullet's own narrow
/// phase never runs: needsCollision does the whole test and answers false.
class ExactFirstHitCallback : public btCollisionWorld::RayResultCallback {
public:
    ExactFirstHitCallback(const btVector3& from, const btVector3& to, int layerMask,
                          bool hitTriggers, const Rigidbody* ignoredBody)
        : from_(from),
          to_(to),
          layerMask_(layerMask),
          hitTriggers_(hitTriggers),
          ignoredBody_(ignoredBody) {
        btVector3 along = to - from;
        for (int i = 0; i < 3; ++i) {
            inverse_[i] = along[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / along[i];
            signs_[i] = inverse_[i] < 0 ? 1u : 0u;
        }
    }

    Collider* hit = nullptr;
    ExactRayHit best;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The tree hands over every box the ray crosses, fattened ones included, and keeps
        // going past the first hit: the true box, up to the best hit so far, settles most.
        btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0;
        if (!btRayAabb2(from_, inverse_, signs_, bounds, entry, 0, best.fraction)) return false;
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto kind = static_cast<SlotKind>(object.getUserIndex());
        if (kind == SlotKind::Collider) {
            Test(*SlotOf(object, -1), object.getWorldTransform());
        } else if (kind == SlotKind::Body) {
            const auto& body = *static_cast<const BodySlot*>(object.getUserPointer());
            if (ignoredBody_ && body.rigidbody == ignoredBody_) return false;
            for (int child = 0; child < body.compound->getNumChildShapes(); ++child) {
                ColliderSlot* slot = SlotOf(object, child);
                if (slot)
                    Test(*slot,
                         object.getWorldTransform() * body.compound->getChildTransform(child));
            }
        }
        return false;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override {
        return m_closestHitFraction;
    }

private:
    // needsCollision is const in Bullet's interface; the best hit is this callback's own
    // running result.
    void Test(const ColliderSlot& slot, const btTransform& frame) const {
        if (!slot.shape || !Accepts(slot)) return;
        ExactRayHit candidate;
        if (!ExactRayTest(*slot.shape, frame, from_, to_, best.fraction, candidate)) return;
        auto& self = const_cast<ExactFirstHitCallback&>(*this);
        self.best = candidate;
        self.hit = slot.collider;
    }

    bool Accepts(const ColliderSlot& slot) const {
        if (slot.isTrigger && !hitTriggers_) return false;
        if (ignoredBody_ && slot.body && slot.body->rigidbody == ignoredBody_) return false;
        int layer = slot.collider->Owner().Layer();
        return ((static_cast<unsigned>(layerMask_) >> layer) & 1u) != 0;
    }

    btVector3 from_;
    btVector3 to_;
    int layerMask_;
    bool hitTriggers_;
    const Rigidbody* ignoredBody_;
    btVector3 inverse_;
    unsigned signs_[3] = {0, 0, 0};
};

/// Bullet's debug drawer, writing into our recorder with our colours.
class LineRecorder : public btIDebugDraw {
public:
    LineRecorder(DebugLines& lines, float seconds) : lines_(lines), seconds_(seconds) {}

    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
        lines_.AddLine(B::FromBullet(from), B::FromBullet(to), {color.x(), color.y(), color.z()},
                       seconds_, true);
    }
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int,
                          const btVector3&) override {}
    void reportErrorWarning(const char* warning) override { Log::Warning(warning); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    DebugLines& lines_;
    float seconds_;
    int mode_ = DBG_DrawWireframe;
};

btVector3 ToColor(Rgba color) {
    return {color.r, color.g, color.b};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                bool hitTriggers, const Rigidbody* ignoredBody) {
    if (structureDirty_) SyncPoses();
    Vec3 direction = ray.direction.Normalized();
    if (direction == Vec3::Zero() || !(maxDistance > 0.0f)) return std::nullopt;
    if (world_->getNumCollisionObjects() == 0) return std::nullopt;
    // Bullet needs an end point: stop just past the farthest corner of everything in the
    // world, so an infinite ray keeps full float precision along its length.
    btVector3 low, high;
    broadphase_->getBroadphaseAabb(low, high);
    btVector3 origin = B::ToBullet(ray.origin);
    btVector3 farthest(std::max(std::fabs(low.x() - origin.x()), std::fabs(high.x() - origin.x())),
                       std::max(std::fabs(low.y() - origin.y()), std::fabs(high.y() - origin.y())),
                       std::max(std::fabs(low.z() - origin.z()), std::fabs(high.z() - origin.z())));
    float length = std::min(maxDistance, farthest.length() + 1.0f);
    btVector3 end = origin + B::ToBullet(direction) * length;

    ExactFirstHitCallback callback(origin, end, layerMask, hitTriggers, ignoredBody);
    world_->rayTest(origin, end, callback);
    if (!callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.Distance = callback.best.fraction * length;
    hit.Point = ray.origin + direction * hit.Distance;
    hit.Normal = Vec3{callback.best.normal[0], callback.best.normal[1], callback.best.normal[2]};
    hit.Collider = callback.hit;
    return hit;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider& collider) {
    if (structureDirty_) SyncPoses();
    const ColliderSlot* slot = collider.slot_;
    return slot && slot->body ? slot->body->rigidbody : nullptr;
}

Bounds PhysicsWorld::BoundsOf(const Collider& collider) {
    if (structureDirty_) SyncPoses();
    const ColliderSlot* slot = collider.slot_;
    Bounds empty{collider.Owner().Position(), Vec3::Zero()};
    if (!slot || !slot->shape) return empty;
    btTransform frame;
    if (slot->object) {
        frame = slot->object->getWorldTransform();
    } else {
        const BodySlot& body = *slot->body;
        auto member = std::find(body.members.begin(), body.members.end(), slot);
        if (member == body.members.end() || !body.rigid) return empty;
        int child = static_cast<int>(member - body.members.begin());
        frame = body.rigid->getWorldTransform() * body.compound->getChildTransform(child);
    }
    btVector3 low, high;
    slot->shape->getAabb(frame, low, high);
    return Bounds::FromMinMax(B::FromBullet(low), B::FromBullet(high));
}

void PhysicsWorld::DrawColliders(DebugLines& lines, float seconds, Rgba solid, Rgba trigger) {
    if (structureDirty_) SyncPoses();
    LineRecorder recorder(lines, seconds);
    world_->setDebugDrawer(&recorder);
    for (const auto& slot : colliders_) {
        if (!slot->object) continue;
        world_->debugDrawObject(slot->object->getWorldTransform(), slot->shape.get(),
                                ToColor(slot->isTrigger ? trigger : solid));
    }
    for (const auto& body : bodies_) {
        if (!body->rigid) continue;
        world_->debugDrawObject(body->rigid->getWorldTransform(), body->compound.get(),
                                ToColor(solid));
    }
    world_->setDebugDrawer(nullptr);
}

}  // namespace engine
