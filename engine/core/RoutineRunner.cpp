/*
 * Keeps suspended coroutines in a flat list and resumes each one when the wait it recorded in its
 * promise is satisfied. Start runs a routine up to its first wait; later passes go through Resume,
 * which picks the ready entries and steps them with RunStep. Stopping only sets a flag, and Purge
 * destroys flagged frames once no pass is running, so indices stay valid while routines start or
 * stop others.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

namespace engine {

RoutineRunner::~RoutineRunner() { Clear(); }

void RoutineRunner::Clear() {
    for (Running& routine : routines_) {
        if (routine.handle) routine.handle.destroy();
    }
    routines_.clear();
}

bool RoutineRunner::OwnerRunnable(const Running& routine) {
    Component* owner = routine.owner.Get();
    return owner && owner->Owner().ActiveInHierarchy();
}

// Clears the old wait first, so whatever the promise holds after resume() was set by this step. A
// Wait(0.5f) reached at now = 10.0 gives wakeTime 10.5.
void RoutineRunner::Step(Running& routine, double now, std::int64_t frame) {
    auto& promise = routine.handle.promise();
    promise.wait = RoutineWait::None;
    routine.frame = frame;
    routine.handle.resume();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            Log::Error(std::string("routine stopped by an exception: ") + error.what());
        } catch (...) {
            Log::Error("routine stopped by an exception");
        }
        routine.stopped = true;
        return;
    }
    if (routine.handle.done()) {
        routine.stopped = true;
        return;
    }
    if (promise.wait == RoutineWait::Seconds) promise.wakeTime = now + promise.waitSeconds;
}

// Takes over the coroutine frame from `routine`; an empty routine is ignored.
void RoutineRunner::Start(Component& owner, Routine routine, double now, std::int64_t frame) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // Listed before its first step, so whatever that step does to its owner (deactivate it,
    // stop its routines) reaches this routine too.
    routines_.push_back(Running{Ref<Component>(&owner), &owner, handle, frame, false});
    std::size_t index = routines_.size() - 1;
    // The previous value is restored afterwards, so a Start made from inside a running step leaves
    // purging to the outer pass.
    bool wasResuming = std::exchange(resuming_, true);
    RunStep(index, now, frame);
    resuming_ = wasResuming;
    Purge();
}

void RoutineRunner::RunStep(std::size_t index, double now, std::int64_t frame) {
    // A copy: the step may start routines, which grows the list.
    Running routine = routines_[index];
    Step(routine, now, frame);
    // StopAll during the step marks the list entry, not the copy, so both flags are merged before
    // the copy overwrites the entry.
    routine.stopped = routine.stopped || routines_[index].stopped || !OwnerRunnable(routine);
    routines_[index] = routine;
}

void RoutineRunner::Resume(RoutineWait kind, double now, std::int64_t frame) {
    if (routines_.empty()) return;  // most frames: nothing to resume and nothing to purge
    // Routines started while resuming are appended; they already ran up to their first wait.
    // Nothing is destroyed until the pass is over: a routine may stop itself or others.
    bool wasResuming = std::exchange(resuming_, true);
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        if (!OwnerRunnable(routines_[i])) {
            routines_[i].stopped = true;
            continue;
        }
        auto& promise = routines_[i].handle.promise();
        bool ready = false;
        if (promise.wait != kind) {
            ready = false;
        } else if (kind == RoutineWait::Seconds) {
            // The frame test allows one resume per frame: a routine stepped in frame 7 that waits
            // zero seconds runs again in frame 8 at the earliest.
            ready = IsDue(promise.wakeTime, now) && routines_[i].frame < frame;
        } else if (kind == RoutineWait::NextFrame) {
            ready = routines_[i].frame < frame;
        } else {
            // No frame test here: a routine started in frame 7 can still resume at the end of
            // frame 7.
            ready = true;
        }
        if (ready) RunStep(i, now, frame);
    }
    resuming_ = wasResuming;
    Purge();
}

void RoutineRunner::ResumeTimed(double now, std::int64_t frame) {
    Resume(RoutineWait::Seconds, now, frame);
    Resume(RoutineWait::NextFrame, now, frame);
}

void RoutineRunner::ResumeEndOfFrame(double now, std::int64_t frame) {
    Resume(RoutineWait::EndOfFrame, now, frame);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Running& routine : routines_) {
        if (routine.ownerAddress == &owner) routine.stopped = true;
    }
    Purge();
}

// Destroying a coroutine that is still executing is undefined behaviour, hence the early return
// during a pass.
void RoutineRunner::Purge() {
    if (resuming_) return;
    auto finished = [](const Running& routine) { return routine.stopped; };
    for (Running& routine : routines_) {
        if (routine.stopped && routine.handle) {
            routine.handle.destroy();
            routine.handle = {};
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

}  // namespace engine
