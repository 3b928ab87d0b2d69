#include "engine/physics/TriggerPairTracker.h"

#include <algorithm>

namespace engine {

void TriggerPairTracker::Touch(std::uint32_t idA, Collider& a, std::uint32_t idB, Collider& b) {
    if (idA < idB) {
        current_.push_back({(std::uint64_t{idA} << 32) | idB, &a, &b});
    } else {
        current_.push_back({(std::uint64_t{idB} << 32) | idA, &b, &a});
    }
}

const std::vector<TriggerPairTracker::Pair>& TriggerPairTracker::Finish() {
    began_.clear();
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
