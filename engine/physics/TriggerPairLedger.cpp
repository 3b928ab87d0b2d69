#include "engine/physics/TriggerPairLedger.h"

#include <algorithm>

#include "engine/physics/OwnPairTests.h"
#include "engine/physics/PhysicsCollisionGroups.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/TriggerPairTracker.h"

namespace engine {
namespace {

/// The collider behind a proxy of a collider's own object, or nullptr (a body's object).
ColliderSlot* OwnSlotOf(const btBroadphaseProxy& proxy) {
    const auto& object = *static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (static_cast<SlotKind>(object.getUserIndex()) != SlotKind::Collider) return nullptr;
    return static_cast<ColliderSlot*>(object.getUserPointer());
}

bool EitherIsTrigger(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return ((a.m_collisionFilterGroup | b.m_collisionFilterGroup) & CollisionGroups::kTrigger) != 0;
}

void EraseOne(std::vector<std::uint32_t>& list, std::uint32_t value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return;
    *found = list.back();
    list.pop_back();
}

}  // namespace

btBroadphasePair* TriggerPairLedger::addOverlappingPair(btBroadphaseProxy* proxy0,
                                                        btBroadphaseProxy* proxy1) {
    if (!live_) return nullptr;
    if (std::uint32_t index = Add(*proxy0, *proxy1); index != kNoRecord) fresh_.push_back(index);
    return nullptr;
}

std::uint32_t TriggerPairLedger::Add(btBroadphaseProxy& proxy0, btBroadphaseProxy& proxy1) {
    if (!EitherIsTrigger(proxy0, proxy1)) return kNoRecord;
    ColliderSlot* a = OwnSlotOf(proxy0);
    ColliderSlot* b = OwnSlotOf(proxy1);
    if (!a || !b) return kNoRecord;
    const btBroadphaseProxy* aProxy = &proxy0;
    const btBroadphaseProxy* bProxy = &proxy1;
    if (proxy1.m_uniqueId < proxy0.m_uniqueId) {
        std::swap(a, b);
        std::swap(aProxy, bProxy);
    }
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    records_[index] = {a, b, aProxy, bProxy, 0, false};
    a->pairs.push_back(index);
    b->pairs.push_back(index);
    return index;
}

void* TriggerPairLedger::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                               btDispatcher*) {
    if (!live_ || !EitherIsTrigger(*proxy0, *proxy1)) return nullptr;
    ColliderSlot* a = OwnSlotOf(*proxy0);
    ColliderSlot* b = OwnSlotOf(*proxy1);
    if (!a || !b) return nullptr;
    // The shorter list finds the record (a road holds many pairs, a pickup few).
    ColliderSlot& near = a->pairs.size() <= b->pairs.size() ? *a : *b;
    for (std::uint32_t index : near.pairs) {
        const Record& record = records_[index];
        if (record.a == a ? record.b == b : record.a == b && record.b == a) {
            Drop(index);
            break;
        }
    }
    return nullptr;
}

void TriggerPairLedger::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                              btDispatcher*) {
    if (!live_) return;
    if (ColliderSlot* slot = OwnSlotOf(*proxy)) {
        while (!slot->pairs.empty()) Drop(slot->pairs.back());
    }
}

void TriggerPairLedger::Drop(std::uint32_t index) {
    Record& record = records_[index];
    // A pair that leaves the broadphase overlaps no more (it may come back within the step,
    // as a collider is made afresh: the tracker takes the last word).
    if (live_ && record.touching) {
        triggers_.Change(record.a->id, *record.a->collider, record.b->id, *record.b->collider,
                         false);
    }
    EraseOne(record.a->pairs, index);
    EraseOne(record.b->pairs, index);
    record = {};
    free_.push_back(index);
}

void TriggerPairLedger::Forget(ColliderSlot& slot) {
    if (slot.frameEpoch <= lastClock_) return;
    auto listed = std::find(changed_.begin(), changed_.end(), &slot);
    if (listed != changed_.end()) changed_.erase(listed);
}

inline bool TriggerPairLedger::Touches(const Record& record, RecentShapeTests& shapeTests) {
    return TrueBoxesOverlap(*record.aProxy, *record.bProxy) &&
           OwnObjectsMayOverlap(*record.a, *record.b) && shapeTests.Overlap(*record.a, *record.b);
}

inline void TriggerPairLedger::Test(std::uint32_t index, RecentShapeTests& shapeTests) {
    Record& record = records_[index];
    // Freed since it was listed, or tested already in this pass (both sides moved).
    if (!record.a || record.pass == pass_) return;
    record.pass = pass_;
    bool touching = Touches(record, shapeTests);
    if (touching == record.touching) return;
    record.touching = touching;
    triggers_.Change(record.a->id, *record.a->collider, record.b->id, *record.b->collider,
                     touching);
}

void TriggerPairLedger::Pass(std::uint64_t frameClock, btOverlappingPairCache& broadphasePairs) {
    ++pass_;
    if (!live_) {
        // Nothing was kept while every pair was visited: the records come from the broadphase's
        // pairs as they stand, each tested afresh, into the tracker's whole set.
        btBroadphasePairArray& pairs = broadphasePairs.getOverlappingPairArray();
        RecentShapeTests shapeTests;
        for (int i = 0; i < pairs.size(); ++i) {
            std::uint32_t index = Add(*pairs[i].m_pProxy0, *pairs[i].m_pProxy1);
            if (index == kNoRecord) continue;
            Record& record = records_[index];
            record.pass = pass_;
            record.touching = Touches(record, shapeTests);
            if (record.touching) {
                triggers_.Touch(record.a->id, *record.a->collider, record.b->id,
                                *record.b->collider);
            }
        }
        fresh_.clear();
        changed_.clear();
        lastClock_ = frameClock;
        live_ = true;
        return;
    }
    RecentShapeTests shapeTests;
    for (std::uint32_t index : fresh_) Test(index, shapeTests);
    fresh_.clear();
    for (ColliderSlot* slot : changed_) {
        for (std::uint32_t index : slot->pairs) Test(index, shapeTests);
    }
    changed_.clear();
    lastClock_ = frameClock;
}

void TriggerPairLedger::PassedOver(std::uint64_t frameClock) {
    if (live_) {
        // Pairs are not followed while every pair is visited (a crowd's pairs come and go
        // every step): the records go, and come back from the broadphase at the next pass.
        for (Record& record : records_) {
            if (!record.a) continue;
            record.a->pairs.clear();
            record.b->pairs.clear();
        }
        records_.clear();
        free_.clear();
        live_ = false;
    }
    fresh_.clear();
    changed_.clear();
    lastClock_ = frameClock;
}

}  // namespace engine
