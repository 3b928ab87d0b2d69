#pragma once

#include <chrono>

#include "engine/platform/HostLoop.h"

namespace backend {

/// Holds the play loop to a frame rate: `Wait` sleeps until the next frame is due. A loop that
/// falls behind by more than a frame starts afresh from now instead of rushing to catch up.
class FramePacer {
public:
    /// The rate used when the game asks for none (a target of 0 or less).
    static constexpr int kDefaultFramesPerSecond = engine::HostLoop::kDefaultFramesPerSecond;

    /// Sleeps until one frame at `framesPerSecond` has passed since the previous frame was due.
    void Wait(int framesPerSecond);
    /// Seconds since the previous call (0 on the first), for HostLoop::RealTimeFrame.
    float TakeElapsedSeconds();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point due_{};
    Clock::time_point lastTick_{};
    bool started_ = false;
    bool ticked_ = false;
};

}  // namespace backend
