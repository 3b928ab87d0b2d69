#include "engine/physics/PhysicsDispatcher.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

#include "engine/physics/PhysicsCollisionGroups.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/TriggerPairTracker.h"

namespace engine {
namespace {

/// Only triggers' own objects are in the trigger group; the proxy says so without a visit to
/// the objects behind it.
bool HasTrigger(const btBroadphasePair& pair) {
    return ((pair.m_pProxy0->m_collisionFilterGroup | pair.m_pProxy1->m_collisionFilterGroup) &
            CollisionGroups::kTrigger) != 0;
}

const btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<const btCollisionObject*>(proxy.m_clientObject);
}

/// Calls `visit(slot, shape, pose)` for each collider behind a Bullet object: itself, or each
/// child of a body's compound.
template <class Visit>
void ForEachPart(const btCollisionObject& object, Visit&& visit) {
    switch (static_cast<SlotKind>(object.getUserIndex())) {
        case SlotKind::Collider: {
            auto& slot = *static_cast<ColliderSlot*>(object.getUserPointer());
            visit(slot, *object.getCollisionShape(), object.getWorldTransform());
            break;
        }
        case SlotKind::Body: {
            auto& body = *static_cast<BodySlot*>(object.getUserPointer());
            const btCompoundShape& compound = *body.compound;
            int children =
                std::min(compound.getNumChildShapes(), static_cast<int>(body.members.size()));
            for (int i = 0; i < children; ++i) {
                btTransform pose = object.getWorldTransform() * compound.getChildTransform(i);
                visit(*body.members[static_cast<std::size_t>(i)], *compound.getChildShape(i), pose);
            }
            break;
        }
        default:
            break;
    }
}

void TestTriggerPair(const btCollisionObject& a, const btCollisionObject& b,
                     TriggerPairTracker& triggers) {
    ForEachPart(a,
                [&](ColliderSlot& aSlot, const btCollisionShape& aShape, const btTransform& aPose) {
                    ForEachPart(b, [&](ColliderSlot& bSlot, const btCollisionShape& bShape,
                                       const btTransform& bPose) {
                        // A body's own trigger never reports its own body.
                        if (aSlot.body && aSlot.body == bSlot.body) return;
                        if (!aSlot.isTrigger && !bSlot.isTrigger) return;
                        if (ShapesOverlap(aShape, aPose, bShape, bPose)) {
                            triggers.Touch(aSlot.id, *aSlot.collider, bSlot.id, *bSlot.collider);
                        }
                    });
                });
}

/// Visits every pair the broadphase holds: triggers here, the rest through Bullet.
class PairVisitor : public btOverlapCallback {
public:
    PairVisitor(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
                TriggerPairTracker& triggers)
        : dispatcher_(dispatcher), info_(info), triggers_(triggers) {}

    bool processOverlap(btBroadphasePair& pair) override {
        if (HasTrigger(pair)) {
            // The broadphase pairs fattened boxes; the true boxes settle most near misses.
            if (TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax,
                                     pair.m_pProxy1->m_aabbMin, pair.m_pProxy1->m_aabbMax)) {
                TestTriggerPair(ObjectOf(*pair.m_pProxy0), ObjectOf(*pair.m_pProxy1), triggers_);
            }
        } else {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher_, info_);
        }
        return false;  // keep the pair
    }

private:
    btCollisionDispatcher& dispatcher_;
    const btDispatcherInfo& info_;
    TriggerPairTracker& triggers_;
};

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration& configuration,
                                     TriggerPairTracker& triggers)
    : btCollisionDispatcher(&configuration), triggers_(triggers) {}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
    PairVisitor visitor(*this, dispatchInfo, triggers_);
    pairCache->processAllOverlappingPairs(&visitor, dispatcher, dispatchInfo);
}

}  // namespace engine
