#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsCollisionGroups.h"

namespace engine {

/// Bullet's dynamic-tree broadphase, with leaves for colliders moved by code (solid ones
/// without a body, and triggers) that are fattened along the way the collider actually moved:
/// a collider that slides along z gets room ahead of it along z only, for several steps of
/// its last move. Such a collider then leaves its leaf (and the tree is updated and searched
/// for new pairs) every few steps instead of every step, and its leaf stays thin across its
/// motion, so it forms few spurious pairs. Bodies keep Bullet's own fattening.
///
/// Every collider's true box stays inside its leaf, so every pair whose true boxes overlap is
/// in the pair cache; the cache also holds pairs whose leaves merely overlap, as with Bullet's
/// own fattening: callers test the true boxes (the proxies' m_aabbMin / m_aabbMax).
///
/// A solid collider moved by code only ever pairs with triggers and dynamic bodies, so while
/// no such proxy sits in the tree of moving proxies, its leaf is searched against the tree of
/// fixed ones only: the hundreds of cars and props moving beside it are never walked. (Bodies
/// are kept awake, so with any dynamic body in the world the search is Bullet's own.)
///
/// Internal to the physics world.
class PhysicsBroadphase : public btDbvtBroadphase {
public:
    /// How many steps of its last move a moved collider's leaf reaches ahead.
    static constexpr float kStepsAhead = 64.0f;
    /// The most room ahead on any axis, in extents of the collider's own box: a collider
    /// thrown far in one step does not get a leaf across the world.
    static constexpr float kMostAhead = 8.0f;

    PhysicsBroadphase();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    /// setAabb, with the usual case of a collider moved by code that stays inside its leaf
    /// done in line (a car's parts, most steps).
    void MoveBox(btBroadphaseProxy* absProxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) {
        auto* proxy = static_cast<btDbvtProxy*>(absProxy);
        if (proxy->stage == STAGECOUNT || !MovedByCode(*proxy) ||
            !proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) {
            PhysicsBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
            return;
        }
        ++m_updates_call;
        Restage(*proxy, aabbMin, aabbMax);
    }

private:
    /// A collider moved by code (trigger, or solid without a body).
    static bool MovedByCode(const btBroadphaseProxy& proxy) {
        return (proxy.m_collisionFilterGroup &
                (CollisionGroups::kMoved | CollisionGroups::kTrigger)) != 0;
    }
    /// Takes the proxy's new box and moves it to the current stage's list, as Bullet does for
    /// every proxy that moved.
    void Restage(btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax) {
        ListRemove(&proxy, m_stageRoots[proxy.stage]);
        proxy.m_aabbMin = aabbMin;
        proxy.m_aabbMax = aabbMax;
        proxy.stage = m_stageCurrent;
        ListAppend(&proxy, m_stageRoots[m_stageCurrent]);
    }
    // The tree's stage lists, as Bullet keeps them: a proxy sits in the list of the stage in
    // which it last moved, and proxies left unmoved for a whole cycle go over to the tree of
    // fixed ones.
    static void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
        item->links[0] = nullptr;
        item->links[1] = list;
        if (list) list->links[0] = item;
        list = item;
    }
    static void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
        if (item->links[0]) {
            item->links[0]->links[1] = item->links[1];
        } else {
            list = item->links[1];
        }
        if (item->links[1]) item->links[1]->links[0] = item->links[0];
    }

    // Triggers and dynamic bodies in the tree of moving proxies, kept in step with Bullet
    // moving proxies between its two trees: a proxy enters the moving tree when made or when it
    // moves out of the fixed tree, and leaves it when destroyed or when it has rested for a
    // whole stage cycle.
    int movingPartners_ = 0;
};

}  // namespace engine
