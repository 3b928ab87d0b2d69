#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class TriggerPairTracker;

/// Bullet's collision dispatcher, except that a pair with a trigger in it gets a yes/no overlap
/// test (ShapesOverlap) recorded into the tracker, instead of contact manifolds that nothing
/// would read. Solid pairs take Bullet's usual path.
///
/// Internal to the physics world: the objects' user pointers must be the world's slots.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration& configuration, TriggerPairTracker& triggers);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                   const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;

private:
    TriggerPairTracker& triggers_;
};

}  // namespace engine
