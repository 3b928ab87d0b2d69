/*
 * Runs one displayed frame through host and engine, and turns measured wall time into a bounded
 * frame length.
 */
#include "engine/platform/HostLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/FrameHost.h"

namespace engine {

void HostLoop::Frame(float frameSeconds) {
    host_.BeginFrame(engine_, frameSeconds);
    engine_.Frame(frameSeconds);
    host_.PresentFrame(engine_);
}

float HostLoop::RealTimeFrameSeconds(double elapsedSeconds) {
    // Written as a negated comparison so that NaN also lands here.
    if (!(elapsedSeconds > 0.0) || !std::isfinite(elapsedSeconds)) {
        return 1.0f / kDefaultFramesPerSecond;
    }
    return static_cast<float>(std::min<double>(elapsedSeconds, kLongestFrameSeconds));
}

}  // namespace engine
