#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace engine {

class TriggerPairTracker;

/// Bullet's collision dispatcher, except that a pair with a trigger in it gets a yes/no overlap
/// test (ShapesOverlap) recorded into the tracker, instead of contact manifolds that nothing
/// would read. Solid pairs take Bullet's usual path.
///
/// A pair whose true boxes (not the broadphase's fattened ones) overlap, of two colliders with
/// their own objects (not parts of a body), keeps its answer in the pair itself, with the frame
/// clock it was found at; it is tested again only once either side's ColliderSlot::frameEpoch
/// passes that count. Triggers resting on a road cost a few loads a step. Within one pass,
/// pairs whose sides have the same two frame stamps as a pair just tested (a trigger over a
/// car's twin parts) take its answer.
///
/// Internal to the physics world: the objects' user pointers must be the world's slots.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    PhysicsDispatcher(btCollisionConfiguration& configuration, TriggerPairTracker& triggers);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                   const btDispatcherInfo& dispatchInfo,
                                   btDispatcher* dispatcher) override;

    /// The world's frame clock after the sync of the step about to run (see
    /// ColliderSlot::frameEpoch).
    void SetFrameClock(std::uint64_t clock) { frameClock_ = clock; }

private:
    TriggerPairTracker& triggers_;
    std::uint64_t frameClock_ = 0;
};

}  // namespace engine
