#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

/// The one rule by which every timed thing of the engine (named calls, routines waiting on
/// seconds, delayed destruction, tweens and physics steps) decides that its time has come:
/// `dueTime` is reached once `now` is within a small slack of it.
///
/// Frame lengths are floats summed into a double clock, and delays are floats too, so five
/// frames of 0.02 s read 0.09999999776 s while a delay of 0.1 s is 0.10000000149 s. The slack
/// (1 us plus 0.1 ppm of the due time, the float rounding a long delay can gather) absorbs
/// that rounding and is far below any frame length, so everything due "at 0.1 s" runs in the
/// same frame.
inline bool IsDue(double dueTime, double now) {
    constexpr double kAbsoluteSlack = 1e-6;
    constexpr double kRelativeSlack = 1e-7;
    return dueTime <= now + kAbsoluteSlack + kRelativeSlack * std::abs(dueTime);
}

/// The clock of one engine: scaled game time, advanced once per frame by the app or simulator.
struct Time {
    /// Scaled seconds since the engine started.
    double time = 0.0;
    /// Scaled length of the current frame in seconds.
    float deltaTime = 0.0f;
    /// Physics step length in seconds; speeds of the game's own motions are per step.
    float fixedDeltaTime = 0.02f;
    /// Game time at the start of the physics step being run.
    double fixedTime = 0.0;
    /// Multiplies every frame length; 0 pauses game time.
    float timeScale = 1.0f;
    /// Unscaled seconds since the engine started.
    double unscaledTime = 0.0;
    /// Frames completed so far; the first frame is 0.
    std::int64_t frameCount = 0;
    /// Physics steps run so far.
    std::int64_t physicsStepCount = 0;
    /// Target frame rate the game asks the app for (-1: the app's default).
    int targetFrameRate = -1;
};

}  // namespace engine
