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
    auto isDue = [&](const Call& call) { return IsDue(call.dueTime, now) && call.frame < frame; };
    // Due calls move to due_ and the rest close up, both in their order, with no allocation
    // once the lists have grown to their working size.
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        if (isDue(calls_[i])) {
            due_.push_back(std::move(calls_[i]));
        } else {
            if (kept != i) calls_[kept] = std::move(calls_[i]);
            ++kept;
        }
    }
    calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(kept), calls_.end());
    if (due_.empty()) return;
    // Sequence numbers are unique, so this order is total and a plain sort keeps ties in
    // scheduling order.
    std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.dueTime < b.dueTime || (a.dueTime == b.dueTime && a.sequence < b.sequence);
    });
    // Index loop: a call may cancel later ones (they are flagged in place) or schedule new ones
    // (they go to calls_, for a later frame); due_ itself neither grows nor moves meanwhile.
    const Json none;
    for (nextDue_ = 0; nextDue_ < due_.size();) {
        const Call& call = due_[nextDue_++];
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
        call.operation->call(*target, none, nullptr);
    }
    due_.clear();
    nextDue_ = 0;
}

}  // namespace engine
