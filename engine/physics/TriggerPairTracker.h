#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

/// Remembers which collider pairs overlapped at the last physics step, so that an overlap is
/// reported once, on the step it begins, and again only after the pair has separated.
///
/// A step is told either as the whole set of pairs that overlap (Touch, then Finish), or as the
/// pairs whose answer changed since the last step (Change, then FinishChanges).
///
/// Colliders are named by ids that the physics world hands out; the pointers passed along are
/// only carried to the caller of Finish and must stay valid until then.
class TriggerPairTracker {
public:
    /// One overlapping pair, the lower id first.
    struct Pair {
        std::uint64_t key = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
    };

    /// Records that two colliders overlap in the step being collected (any order, repeats fine).
    void Touch(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b);
    /// Ends the step: the pairs that overlap now but did not at the last step, ordered by
    /// (lower id, higher id). The reference is valid until the next Finish.
    const std::vector<Pair>& Finish();
    /// Records that a pair overlaps (`touching`) or no longer does, against what the last
    /// finished step left; within one step the last change of a pair counts. The colliders must
    /// stay valid until the next finish only when `touching`.
    void Change(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b, bool touching);
    /// Ends a step told by changes: the pairs that overlap now but did not at the last step,
    /// ordered by (lower id, higher id). The reference is valid until the next finish.
    const std::vector<Pair>& FinishChanges();
    /// A collider left the world: its pairs are forgotten, so that it counts as new if it
    /// comes back while still overlapping.
    void Forget(std::uint32_t id);
    /// Pairs overlapping at the last finished step.
    std::size_t OverlapCount() const { return previous_.size(); }

private:
    struct Changed {
        Pair pair;
        std::size_t order = 0;  // within the step
        bool touching = false;
    };
    static Pair Ordered(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b);

    std::vector<Pair> current_;
    std::vector<Changed> changes_;
    std::vector<std::uint64_t> merged_;    // scratch for FinishChanges
    std::vector<std::uint64_t> previous_;  // sorted
    std::vector<Pair> began_;
    // The keys touched in the last step, in the order they came (not sorted).
    std::vector<std::uint64_t> lastTouched_;
    bool lastTouchedValid_ = false;
};

}  // namespace engine
