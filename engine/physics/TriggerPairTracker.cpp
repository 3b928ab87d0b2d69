#include "engine/physics/TriggerPairTracker.h"

#include <algorithm>

namespace engine {

TriggerPairTracker::Pair TriggerPairTracker::Ordered(std::uint32_t idA, Collider& a,
                                                     std::uint32_t idB, Collider& b) {
    if (idA < idB) return {(std::uint64_t{idA} << 32) | idB, &a, &b};
    return {(std::uint64_t{idB} << 32) | idA, &b, &a};
}

void TriggerPairTracker::Touch(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b) {
    current_.push_back(Ordered(idA, a, idB, b));
}

void TriggerPairTracker::Change(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b,
                                bool touching) {
    changes_.push_back({Ordered(idA, a, idB, b), changes_.size(), touching});
}

const std::vector<TriggerPairTracker::Pair>& TriggerPairTracker::FinishChanges() {
    began_.clear();
    current_.clear();
    if (changes_.empty()) return began_;
    // The whole-set shortcut of Finish compares against a set that is about to change.
    lastTouchedValid_ = false;
    // Of several changes of one pair, the last stays last.
    std::sort(changes_.begin(), changes_.end(), [](const Changed& x, const Changed& y) {
        return x.pair.key != y.pair.key ? x.pair.key < y.pair.key : x.order < y.order;
    });
    merged_.clear();
    auto old = previous_.begin();
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const Changed& change = changes_[i];
        std::uint64_t key = change.pair.key;
        if (i + 1 < changes_.size() && changes_[i + 1].pair.key == key) continue;
        while (old != previous_.end() && *old < key) merged_.push_back(*old++);
        bool was = old != previous_.end() && *old == key;
        if (was) ++old;
        if (!change.touching) continue;
        merged_.push_back(key);
        if (!was) began_.push_back(change.pair);
    }
    merged_.insert(merged_.end(), old, previous_.end());
    previous_.swap(merged_);
    changes_.clear();
    return began_;
}

const std::vector<TriggerPairTracker::Pair>& TriggerPairTracker::Finish() {
    began_.clear();
    // Changes told before a step that went by the whole set (pairs that left as a body came)
    // are part of that set already.
    changes_.clear();
    // The same keys in the same order are the same set: nothing began. That is the usual
    // step, as the broadphase hands its pairs over in the same order while none come or go.
    if (lastTouchedValid_ &&
        std::equal(current_.begin(), current_.end(), lastTouched_.begin(), lastTouched_.end(),
                   [](const Pair& pair, std::uint64_t key) { return pair.key == key; })) {
        current_.clear();
        return began_;
    }
    lastTouched_.clear();
    for (const Pair& pair : current_) lastTouched_.push_back(pair.key);
    lastTouchedValid_ = true;
    auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
    std::sort(current_.begin(), current_.end(), byKey);
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   current_.end());
    // Both lists are sorted: one merge pass finds the pairs that are new this step.
    auto old = previous_.begin();
    for (const Pair& pair : current_) {
        while (old != previous_.end() && *old < pair.key) ++old;
        if (old == previous_.end() || *old != pair.key) began_.push_back(pair);
    }
    previous_.clear();
    for (const Pair& pair : current_) previous_.push_back(pair.key);
    current_.clear();
    return began_;
}

void TriggerPairTracker::Forget(std::uint32_t id) {
    lastTouchedValid_ = false;
    std::erase_if(previous_, [id](std::uint64_t key) {
        return static_cast<std::uint32_t>(key >> 32) == id || static_cast<std::uint32_t>(key) == id;
    });
}

}  // namespace engine
