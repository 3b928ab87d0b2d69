#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

/// Runs the timed routines of one engine. Each routine belongs to a component; it is dropped
/// when that component is destroyed or its object deactivated.
class RoutineRunner {
public:
    ~RoutineRunner();

    /// Runs the routine at once up to its first wait, then keeps it if it is not finished.
    void Start(Component& owner, Routine routine, double now, std::int64_t frame);
    /// Frame step 6: resumes routines whose time has come or that wait for the next frame.
    void ResumeTimed(double now, std::int64_t frame);
    /// Frame step 9: resumes routines waiting for the end of the frame.
    void ResumeEndOfFrame(double now, std::int64_t frame);
    /// Stops every routine of `owner`.
    void StopAll(const Component& owner);
    /// Drops routines whose owner is gone or inactive.
    void Purge();
    std::size_t Count() const { return routines_.size(); }
    void Clear();

private:
    struct Running {
        Ref<Component> owner;
        const Component* ownerAddress = nullptr;
        Routine::Handle handle;
        std::int64_t frame = 0;  // frame of the last resume
        bool stopped = false;
    };

    void Step(Running& routine, double now, std::int64_t frame);
    /// Steps routines_[index]; it stops when it finished, was stopped during the step, or its
    /// owner is no longer active.
    void RunStep(std::size_t index, double now, std::int64_t frame);
    void Resume(RoutineWait kind, double now, std::int64_t frame);
    static bool OwnerRunnable(const Running& routine);

    std::vector<Running> routines_;
    bool resuming_ = false;
};

}  // namespace engine
