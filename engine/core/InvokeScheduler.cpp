#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Frame lengths are floats summed into a double clock: a call due at 0.3 s must not miss the
// frame whose clock reads 0.29999999.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void InvokeScheduler::Schedule(Component& target, const OperationInfo& operation, double dueTime,
                               float period, std::int64_t frame) {
    calls_.push_back(Call{Ref<Component>(&target), &target, &operation, dueTime, period, frame,
                          nextSequence_++, false});
}

void InvokeScheduler::Cancel(const Component& target, std::string_view name) {
    auto matches = [&](const Call& call) {
        return call.targetAddress == &target && (name.empty() || call.operation->name == name);
    };
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), matches), calls_.end());
    // Calls taken out for the pass in progress must not run either.
    for (Call& call : due_) {
        if (matches(call)) call.cancelled = true;
    }
}

bool InvokeScheduler::IsPending(const Component& target, std::string_view name) const {
    for (const Call& call : calls_) {
        if (call.targetAddress == &target && call.operation->name == name && call.target) {
            return true;
        }
    }
    return false;
}

void InvokeScheduler::RunDue(double now, std::int64_t frame) {
    if (calls_.empty()) return;
    auto isDue = [&](const Call& call) {
        return call.dueTime <= now + kTimeTolerance && call.frame < frame;
    };
    auto split = std::stable_partition(calls_.begin(), calls_.end(),
                                       [&](const Call& call) { return !isDue(call); });
    if (split == calls_.end()) return;
    due_.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
    calls_.erase(split, calls_.end());
    std::stable_sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.dueTime < b.dueTime || (a.dueTime == b.dueTime && a.sequence < b.sequence);
    });
    // Index loop: a call may cancel later ones (they are flagged) or schedule new ones
    // (they go to calls_, for a later frame).
    for (std::size_t i = 0; i < due_.size(); ++i) {
        Call call = due_[i];
        Component* target = call.target.Get();
        if (call.cancelled || !target) continue;
        if (call.period > 0.0f) {
            Call next = call;
            next.dueTime += call.period;
            if (next.dueTime <= now + kTimeTolerance) next.dueTime = now + call.period;  // no catch-up bursts
            next.frame = frame;
            next.sequence = nextSequence_++;
            calls_.push_back(next);
        }
        Json none;
        call.operation->call(*target, none, nullptr);
    }
    due_.clear();
}

}  // namespace engine
