#include "engine/physics/PhysicsBroadphase.h"

#include <algorithm>

#include "engine/physics/PhysicsCollisionGroups.h"

namespace engine {
namespace {

/// Adds a pair for every leaf found overlapping the moved proxy's leaf.
struct PairCollector : btDbvt::ICollide {
    btDbvtBroadphase& broadphase;
    explicit PairCollector(btDbvtBroadphase& owner) : broadphase(owner) {}

    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data),
                                                   static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
};

/// What a solid collider moved by code can pair with (see CollisionGroups::Moved).
bool PartnerOfMovedSolids(const btBroadphaseProxy& proxy) {
    return (proxy.m_collisionFilterGroup &
            (CollisionGroups::kTrigger | CollisionGroups::kDynamic)) != 0;
}

bool IsMovedSolid(const btBroadphaseProxy& proxy) {
    return proxy.m_collisionFilterGroup == CollisionGroups::kMoved;
}

/// The leaf for a box that moved from [oldMin, oldMax] to [newMin, newMax]: the box with
/// Bullet's margin, reaching kStepsAhead moves further on each side that moved outwards.
btDbvtVolume MovedLeaf(const btVector3& oldMin, const btVector3& oldMax, const btVector3& newMin,
                       const btVector3& newMax) {
    btVector3 low = newMin;
    btVector3 high = newMax;
    btVector3 extent = newMax - newMin;
    btScalar most = PhysicsBroadphase::kMostAhead * extent[extent.maxAxis()];
    for (int axis = 0; axis < 3; ++axis) {
        btScalar down = oldMin[axis] - newMin[axis];
        btScalar up = newMax[axis] - oldMax[axis];
        if (down > 0) low[axis] -= std::min(down * PhysicsBroadphase::kStepsAhead, most);
        if (up > 0) high[axis] += std::min(up * PhysicsBroadphase::kStepsAhead, most);
    }
    btVector3 margin(gDbvtMargin, gDbvtMargin, gDbvtMargin);
    return btDbvtVolume::FromMM(low - margin, high + margin);
}

}  // namespace

PhysicsBroadphase::PhysicsBroadphase() : btDbvtBroadphase(nullptr) {}

btBroadphaseProxy* PhysicsBroadphase::createProxy(const btVector3& aabbMin,
                                                  const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                      collisionFilterMask, dispatcher);
    // New proxies start in the moving tree.
    if (PartnerOfMovedSolids(*proxy)) ++movingPartners_;
    return proxy;
}

void PhysicsBroadphase::destroyProxy(btBroadphaseProxy* absProxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    if (proxy->stage != STAGECOUNT && PartnerOfMovedSolids(*proxy)) --movingPartners_;
    btDbvtBroadphase::destroyProxy(absProxy, dispatcher);
}

void PhysicsBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Bullet's pass moves the proxies of the next stage, which rested for a whole cycle, over
    // to the fixed tree.
    for (btDbvtProxy* proxy = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; proxy;
         proxy = proxy->links[1]) {
        if (PartnerOfMovedSolids(*proxy)) --movingPartners_;
    }
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
}

void PhysicsBroadphase::setAabb(btBroadphaseProxy* absProxy, const btVector3& aabbMin,
                                const btVector3& aabbMax, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absProxy);
    // Fixed-tree proxies and bodies take Bullet's own path; a fixed one moves to the moving
    // tree.
    if (proxy->stage == STAGECOUNT || !MovedByCode(*proxy)) {
        bool wasFixed = proxy->stage == STAGECOUNT;
        btDbvtBroadphase::setAabb(absProxy, aabbMin, aabbMax, dispatcher);
        if (wasFixed && proxy->stage != STAGECOUNT && PartnerOfMovedSolids(*proxy))
            ++movingPartners_;
        return;
    }
    ++m_updates_call;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (!proxy->leaf->volume.Contain(box)) {
        ++m_updates_done;
        btDbvtVolume leaf = MovedLeaf(proxy->m_aabbMin, proxy->m_aabbMax, aabbMin, aabbMax);
        m_sets[0].update(proxy->leaf, leaf);
        m_needcleanup = true;
        if (!m_deferedcollide) {
            PairCollector collector(*this);
            m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, collector);
            // Nothing in the moving tree could pair with a moved solid: no need to walk it.
            if (movingPartners_ > 0 || !IsMovedSolid(*proxy))
                m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, collector);
        }
    }
    Restage(*proxy, aabbMin, aabbMax);
}

}  // namespace engine
