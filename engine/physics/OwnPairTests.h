#pragma once

// The yes/no tests of a trigger pair of two colliders' own objects, shared by the dispatcher's
// pass over every pair and the ledger's pass over the pairs that can have changed. Internal to
// engine/physics.

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {

/// The broadphase pairs fattened boxes; the true boxes (the proxies' m_aabbMin / m_aabbMax)
/// settle most near misses.
inline bool TrueBoxesOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return TestAabbAgainstAabb2(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

/// Whether two own objects may report at all: not of one body, a trigger among them.
inline bool OwnObjectsMayOverlap(const ColliderSlot& aSlot, const ColliderSlot& bSlot) {
    if (aSlot.body && aSlot.body == bSlot.body) return false;
    return aSlot.isTrigger || bSlot.isTrigger;
}

/// Whether the shapes of two own objects touch. Careful: `aSlot` must be the side whose proxy
/// Bullet puts first in the pair (the lower m_uniqueId), so that every pass asks the shape
/// test in the same order and gets the same answer to the last bit.
inline bool OwnShapesOverlap(const ColliderSlot& aSlot, const ColliderSlot& bSlot) {
    const btCollisionObject& a = *aSlot.object;
    const btCollisionObject& b = *bSlot.object;
    return ShapesOverlap(*a.getCollisionShape(), a.getWorldTransform(), *b.getCollisionShape(),
                         b.getWorldTransform());
}

/// The shape tests of the last few own pairs of a pass, by the two sides' frame stamps: equal
/// stamps mean the same shapes at the same frames (see ColliderSlot::frameEpoch), so the same
/// answer. Only good for one pass.
class RecentShapeTests {
public:
    bool Overlap(const ColliderSlot& aSlot, const ColliderSlot& bSlot) {
        for (const Answer& answer : answers_) {
            if (answer.a == aSlot.frameEpoch && answer.b == bSlot.frameEpoch && answer.a != 0)
                return answer.overlap;
        }
        bool overlap = OwnShapesOverlap(aSlot, bSlot);
        answers_[next_] = {aSlot.frameEpoch, bSlot.frameEpoch, overlap};
        next_ = (next_ + 1) % answers_.size();
        return overlap;
    }

private:
    struct Answer {
        std::uint64_t a = 0;  // 0: none
        std::uint64_t b = 0;
        bool overlap = false;
    };
    std::array<Answer, 4> answers_{};
    std::size_t next_ = 0;
};

}  // namespace engine
