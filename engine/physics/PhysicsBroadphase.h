#pragma once

#include <btBulletCollisionCommon.h>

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

private:
    // Triggers and dynamic bodies in the tree of moving proxies, kept in step with Bullet
    // moving proxies between its two trees: a proxy enters the moving tree when made or when it
    // moves out of the fixed tree, and leaves it when destroyed or when it has rested for a
    // whole stage cycle.
    int movingPartners_ = 0;
};

}  // namespace engine
