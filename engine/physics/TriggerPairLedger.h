#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsSlots.h"

namespace engine {

class RecentShapeTests;
class TriggerPairTracker;

/// The trigger pairs of colliders' own objects that the broadphase holds, kept as Bullet forms
/// and drops them (it tells the ledger through its pair cache's callback), each with whether
/// its two shapes touched when last tested. Only followed while the ledger is live (its last
/// pass was its own): going live again, it takes the broadphase's pairs as they stand.
///
/// Without bodies those are all the pairs that can report, and a pair whose two sides kept
/// their frame stamps (ColliderSlot::frameEpoch) keeps its answer. So a pass tests only the
/// pairs new in the broadphase and the pairs of colliders that took a new stamp since the last
/// pass (see Restamped), and hands the tracker only the answers that changed: triggers resting
/// on a road cost nothing a step.
///
/// With bodies, or when most colliders moved, the dispatcher visits every pair instead (solid
/// pairs must reach Bullet in its own order; a crowd is cheaper walked in Bullet's order): the
/// ledger drops its records and stops following pairs (PassedOver), and its next pass builds
/// them again from the broadphase, tests every pair afresh and hands the tracker the whole set.
///
/// Internal to the physics world: the objects' user pointers must be the world's slots, and
/// the ledger must outlive Bullet's broadphase, which calls it.
class TriggerPairLedger : public btOverlappingPairCallback {
public:
    explicit TriggerPairLedger(TriggerPairTracker& triggers) : triggers_(triggers) {}
    TriggerPairLedger(const TriggerPairLedger&) = delete;
    TriggerPairLedger& operator=(const TriggerPairLedger&) = delete;

    // Bullet's pair cache calls these as pairs come and go.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

    /// Gives the slot's own object a new frame stamp (moved, reshaped, made): its pairs are
    /// tested at the next pass. A slot whose stamp is already newer than the last pass is
    /// listed already.
    void Restamp(ColliderSlot& slot, std::uint64_t epoch) {
        if (slot.frameEpoch <= lastClock_) List(slot);
        slot.frameEpoch = epoch;
    }
    /// The slot leaves the world (its own object, and with it its pairs, already gone).
    void Forget(ColliderSlot& slot);

    /// Whether at most half of the world's `colliders` took a new stamp since the last pass:
    /// then a pass over the pairs of those is the cheaper way to the step's answers.
    bool FewChanged(std::size_t colliders) const { return changed_.size() * 2 <= colliders; }
    /// Whether the next pass goes by changes (the tracker's FinishChanges), or tests every pair
    /// and touches the tracker with each that overlaps (its Finish).
    bool ByChanges() const { return live_; }
    /// The step's trigger pass, once the broadphase has its pairs for the step. Only for a world
    /// without bodies: then every pair the broadphase holds is the ledger's. `frameClock`: the
    /// world's frame clock after the step's sync; `broadphasePairs`: the broadphase's pair
    /// cache, read when the last pass was not the ledger's.
    void Pass(std::uint64_t frameClock, btOverlappingPairCache& broadphasePairs);
    /// The dispatcher visited every pair of this step itself (a world with bodies).
    void PassedOver(std::uint64_t frameClock);

    /// Pairs held, for checks.
    std::size_t PairCount() const { return records_.size() - free_.size(); }

private:
    /// One pair; `a` is the side Bullet puts first (the proxy with the lower m_uniqueId).
    struct Record {
        ColliderSlot* a = nullptr;  // nullptr: free
        ColliderSlot* b = nullptr;
        // Their proxies, so that the box test reads no more of the slots than their stamps.
        const btBroadphaseProxy* aProxy = nullptr;
        const btBroadphaseProxy* bProxy = nullptr;
        std::uint64_t pass = 0;  // the last pass that tested it
        bool touching = false;
    };

    static constexpr std::uint32_t kNoRecord = 0xffffffffu;

    /// Records a broadphase pair if it is a trigger pair of two own objects: its index, or
    /// kNoRecord.
    std::uint32_t Add(btBroadphaseProxy& proxy0, btBroadphaseProxy& proxy1);
    /// Tests a pair listed for this pass, unless freed since or tested already.
    void Test(std::uint32_t index, RecentShapeTests& shapeTests);
    void List(ColliderSlot& slot) { changed_.push_back(&slot); }
    /// Removes a pair (it left the broadphase).
    void Drop(std::uint32_t index);
    /// The pass's answer for a record's pair.
    static bool Touches(const Record& record, RecentShapeTests& shapeTests);

    TriggerPairTracker& triggers_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    // Pairs formed since the last pass, and slots restamped since (each once).
    std::vector<std::uint32_t> fresh_;
    std::vector<ColliderSlot*> changed_;
    std::uint64_t pass_ = 0;
    // The world's frame clock at the last pass: a newer stamp is a change since.
    std::uint64_t lastClock_ = 0;
    // The last pass was the ledger's: the records follow the broadphase, and their answers
    // are those the tracker last finished with.
    bool live_ = false;
};

}  // namespace engine
