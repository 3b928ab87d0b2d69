#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;
struct OperationInfo;

/// The queue of named calls (`Component::Invoke` and friends).
///
/// A call is due once game time reaches its due time (IsDue), and never runs in the frame that
/// scheduled it: the earliest is the next frame's scheduler pass. Due calls run in due-time
/// order, ties in scheduling order. A call whose component has been destroyed is dropped.
class InvokeScheduler {
public:
    void Schedule(Component& target, const OperationInfo& operation, double dueTime,
                  float period, std::int64_t frame);
    /// Cancels every pending call of `name` on `target` (all of them with an empty name).
    void Cancel(const Component& target, std::string_view name);
    /// True while a call of `name` on `target` is waiting, including one due later in the
    /// scheduler pass that is running now (the calls Cancel reaches).
    bool IsPending(const Component& target, std::string_view name) const;
    /// Runs the calls due at `now` that were scheduled before `frame`.
    void RunDue(double now, std::int64_t frame);
    std::size_t PendingCount() const { return calls_.size(); }
    void Clear() { calls_.clear(); }

private:
    struct Call {
        Ref<Component> target;
        const Component* targetAddress = nullptr;
        const OperationInfo* operation = nullptr;
        double dueTime = 0.0;
        float period = 0.0f;  // > 0 for repeating calls
        std::int64_t frame = 0;
        std::uint64_t sequence = 0;
        bool cancelled = false;
    };

    std::vector<Call> calls_;
    std::vector<Call> due_;      // the pass in progress, in run order
    std::size_t nextDue_ = 0;    // first call of due_ that has not run yet
    std::uint64_t nextSequence_ = 0;
};

}  // namespace engine
