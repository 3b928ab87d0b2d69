/*
 * Stamps lines with game time and frame number, the two values the sweep compares.
 */
#include "engine/render/DebugLines.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void DebugLines::Attach(Engine& engine) {
    engine_ = &engine;
}

void DebugLines::AfterLateFrame(float) {
    RemoveExpired();
}

void DebugLines::AddLine(Vec3 from, Vec3 to, Rgba color, float seconds, bool depthTest) {
    double now = engine_ ? engine_->GetTime().time : 0.0;
    std::int64_t frame = engine_ ? engine_->GetTime().frameCount : 0;
    // A negative duration counts as 0; 2 seconds added at time 10 expire at 12.
    lines_.push_back({from, to, color, depthTest, now + std::max(seconds, 0.0f), frame});
}

void DebugLines::RemoveExpired() {
    if (!engine_) return;
    double now = engine_->GetTime().time;
    std::int64_t frame = engine_->GetTime().frameCount;
    // `<=` lets a 0-second line go in a later frame even if time stood still.
    std::erase_if(
        lines_, [&](const DebugLine& line) { return line.Frame < frame && line.ExpiresAt <= now; });
}

}  // namespace engine
