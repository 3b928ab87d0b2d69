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
/// Internal to the physics world.
class PhysicsBroadphase : public btDbvtBroadphase {
public:
    /// How many steps of its last move a moved collider's leaf reaches ahead.
    static constexpr float kStepsAhead = 64.0f;
    /// The most room ahead on any axis, in extents of the collider's own box: a collider
    /// thrown far in one step does not get a leaf across the world.
    static constexpr float kMostAhead = 8.0f;

    PhysicsBroadphase();

    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
};

}  // namespace engine
