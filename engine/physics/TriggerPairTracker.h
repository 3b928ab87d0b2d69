#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

/// Remembers which collider pairs overlapped at the last physics step, so that an overlap is
/// reported once, on the step it begins, and again only after the pair has separated.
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
    /// A collider left the world: its pairs are forgotten, so that it counts as new if it
    /// comes back while still overlapping.
    void Forget(std::uint32_t id);
    /// Pairs overlapping at the last finished step.
    std::size_t OverlapCount() const { return previous_.size(); }

private:
    std::vector<Pair> current_;
    std::vector<std::uint64_t> previous_;  // sorted
    std::vector<Pair> began_;
    // The keys touched in the last step, in the order they came (not sorted).
    std::vector<std::uint64_t> lastTouched_;
    bool lastTouchedValid_ = false;
};

}  // namespace engine
