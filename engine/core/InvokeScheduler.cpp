#include "engine/core/InvokeScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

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
    auto matches = [&](const Call& call) {
        return call.targetAddress == &target && call.operation->name == name && call.target &&
               !call.cancelled;
    };
    if (std::any_of(calls_.begin(), calls_.end(), matches)) return true;
    // Calls of the pass in progress that have not run yet are still pending.
    return std::any_of(due_.begin() + static_cast<std::ptrdiff_t>(std::min(nextDue_, due_.size())),
                       due_.end(), matches);
}

void InvokeScheduler::RunDue(double now, std::int64_t frame) {
    if (calls_.empty()) return;
    auto isDue = [&](const Call& call) {
        return IsDue(call.dueTime, now) && call.frame < frame;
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
    for (nextDue_ = 0; nextDue_ < due_.size();) {
        Call call = due_[nextDue_++];
        Component* target = call.target.Get();
        if (call.cancelled || !target) continue;
        if (call.period > 0.0f) {
            Call next = call;
            next.dueTime += call.period;
            if (IsDue(next.dueTime, now)) next.dueTime = now + call.period;  // no catch-up bursts
            next.frame = frame;
            next.sequence = nextSequence_++;
            calls_.push_back(next);
        }
        Json none;
        call.operation->call(*target, none, nullptr);
    }
    due_.clear();
    nextDue_ = 0;
}

}  // namespace engine
