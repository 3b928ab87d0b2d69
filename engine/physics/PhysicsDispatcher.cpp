#include "engine/physics/PhysicsDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/physics/OwnPairTests.h"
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

/// A pair's remembered answer, in the slot Bullet leaves to its pair cache's users (zero in a
/// new pair): the frame clock it was found at, shifted, and the answer in the low bit.
struct CachedAnswer {
    std::uintptr_t bits;

    /// 0: none.
    std::uint64_t Clock() const { return bits >> 1; }
    bool Overlap() const { return (bits & 1) != 0; }
    static CachedAnswer Of(const btBroadphasePair& pair) {
        return {reinterpret_cast<std::uintptr_t>(pair.m_internalInfo1)};
    }
    static void Store(btBroadphasePair& pair, std::uint64_t clock, bool overlap) {
        // A clock beyond what a pointer holds (after 2^31 collider moves where pointers have
        // 32 bits) is not kept: such pairs are simply tested every step.
        constexpr std::uint64_t kMost = std::numeric_limits<std::uintptr_t>::max() >> 1;
        std::uintptr_t bits =
            clock <= kMost ? (static_cast<std::uintptr_t>(clock) << 1) | (overlap ? 1 : 0) : 0;
        pair.m_internalInfo1 = reinterpret_cast<void*>(bits);
    }
};

/// Visits every pair the broadphase holds: triggers here, the rest through Bullet.
class PairVisitor : public btOverlapCallback {
public:
    PairVisitor(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info,
                TriggerPairTracker& triggers, std::uint64_t frameClock)
        : dispatcher_(dispatcher), info_(info), triggers_(triggers), frameClock_(frameClock) {}

    bool processOverlap(btBroadphasePair& pair) override {
        if (!HasTrigger(pair)) {
            btCollisionDispatcher::defaultNearCallback(pair, dispatcher_, info_);
            return false;  // keep the pair
        }
        // Most pairs of fattened boxes end here, without a look at the objects behind them
        // (and without the register saves of the test below).
        if (TrueBoxesOverlap(*pair.m_pProxy0, *pair.m_pProxy1)) TestTouchingPair(pair);
        return false;
    }

private:
    [[gnu::noinline]] void TestTouchingPair(btBroadphasePair& pair) {
        const btCollisionObject& a = ObjectOf(*pair.m_pProxy0);
        const btCollisionObject& b = ObjectOf(*pair.m_pProxy1);
        if (IsOwnObject(a) && IsOwnObject(b)) {
            TestOwnPair(pair, *static_cast<ColliderSlot*>(a.getUserPointer()),
                        *static_cast<ColliderSlot*>(b.getUserPointer()));
        } else {
            TestTriggerPair(a, b, triggers_);
        }
    }

    static bool IsOwnObject(const btCollisionObject& object) {
        return static_cast<SlotKind>(object.getUserIndex()) == SlotKind::Collider;
    }

    void TestOwnPair(btBroadphasePair& pair, ColliderSlot& aSlot, ColliderSlot& bSlot) {
        CachedAnswer cached = CachedAnswer::Of(pair);
        bool overlap;
        if (cached.Clock() != 0 && aSlot.frameEpoch <= cached.Clock() &&
            bSlot.frameEpoch <= cached.Clock()) {
            overlap = cached.Overlap();
        } else {
            overlap = OwnObjectsMayOverlap(aSlot, bSlot) && shapeTests_.Overlap(aSlot, bSlot);
            CachedAnswer::Store(pair, frameClock_, overlap);
        }
        if (overlap) triggers_.Touch(aSlot.id, *aSlot.collider, bSlot.id, *bSlot.collider);
    }

    btCollisionDispatcher& dispatcher_;
    const btDispatcherInfo& info_;
    TriggerPairTracker& triggers_;
    std::uint64_t frameClock_;
    RecentShapeTests shapeTests_;
};

}  // namespace

PhysicsDispatcher::PhysicsDispatcher(btCollisionConfiguration& configuration,
                                     TriggerPairTracker& triggers)
    : btCollisionDispatcher(&configuration), triggers_(triggers) {}

void PhysicsDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& dispatchInfo,
                                                  btDispatcher* dispatcher) {
    PairVisitor visitor(*this, dispatchInfo, triggers_, frameClock_);
    pairCache->processAllOverlappingPairs(&visitor, dispatcher, dispatchInfo);
}

}  // namespace engine
