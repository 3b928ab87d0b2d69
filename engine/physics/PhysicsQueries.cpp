// Queries on the physics world: raycasts, bounds, and outlines for debug drawing.
#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DebugLines.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

using B = BulletConvert;

/// Bullet's closest-hit ray callback, filtered per collider by layer and trigger flag. Compound
/// bodies are filtered per child, since children may sit on other layers.
class FirstHitCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    FirstHitCallback(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {
        btVector3 along = to - from;
        for (int i = 0; i < 3; ++i) {
            inverse_[i] = along[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / along[i];
            signs_[i] = inverse_[i] < 0 ? 1u : 0u;
        }
    }

    Collider* hit = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The tree hands over every box the ray crosses, fattened ones included, and keeps
        // going past the first hit: the true box, up to the best hit so far, settles most.
        btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
        btScalar entry = 0;
        if (!btRayAabb2(m_rayFromWorld, inverse_, signs_, bounds, entry, 0, m_closestHitFraction)) {
            return false;
        }
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto kind = static_cast<SlotKind>(object.getUserIndex());
        if (kind == SlotKind::Collider) return Accepts(*SlotOf(object, -1));
        return kind == SlotKind::Body;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool worldNormal) override {
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderSlot* slot = SlotOf(*result.m_collisionObject, child);
        if (!slot || !Accepts(*slot)) return m_closestHitFraction;
        hit = slot->collider;
        return ClosestRayResultCallback::addSingleResult(result, worldNormal);
    }

private:
    bool Accepts(const ColliderSlot& slot) const {
        if (slot.isTrigger && !hitTriggers_) return false;
        int layer = slot.collider->Owner().Layer();
        return ((static_cast<unsigned>(layerMask_) >> layer) & 1u) != 0;
    }

    int layerMask_;
    bool hitTriggers_;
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
                                                bool hitTriggers) {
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

    FirstHitCallback callback(origin, end, layerMask, hitTriggers);
    world_->rayTest(origin, end, callback);
    if (!callback.hasHit() || !callback.hit) return std::nullopt;
    RaycastHit hit;
    hit.Point = B::FromBullet(callback.m_hitPointWorld);
    hit.Normal = B::FromBullet(callback.m_hitNormalWorld).Normalized();
    hit.Distance = callback.m_closestHitFraction * length;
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
