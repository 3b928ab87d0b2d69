/*
 * Turns a frame rate into a running deadline for the play loop and separately measures the time
 * between ticks. The two share no state, so their calls may come in either order.
 */
#include "backend/FramePacer.h"

#include <thread>

namespace backend {

void FramePacer::Wait(int framesPerSecond) {
    if (framesPerSecond <= 0) framesPerSecond = kDefaultFramesPerSecond;
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
    Clock::time_point now = Clock::now();
    // At 50 frames per second the period is 20 ms. A call 15 ms after the last due time sleeps the
    // remaining 5 ms; one 25 ms after it restarts from now and sleeps a full 20 ms.
    if (!started_ || now - due_ > period) {
        due_ = now;
        started_ = true;
    }
    due_ += period;
    std::this_thread::sleep_until(due_);
}

float FramePacer::TakeElapsedSeconds() {
    Clock::time_point now = Clock::now();
    float seconds = ticked_ ? std::chrono::duration<float>(now - lastTick_).count() : 0.0f;
    lastTick_ = now;
    ticked_ = true;
    return seconds;
}

}  // namespace backend
