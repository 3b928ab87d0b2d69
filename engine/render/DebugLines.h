#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace engine {

class Engine;

/// One recorded line segment, in world space.
struct DebugLine {
    Vec3 From;
    Vec3 To;
    Rgba Color;
    /// Drawn hidden behind geometry (true) or always on top (false).
    bool DepthTest = true;
    /// Game time after which the line is dropped.
    double ExpiresAt = 0.0;
    /// The frame the line was added in: every line is drawn in at least that frame.
    std::int64_t Frame = 0;
};

/// Records debug lines for the renderer to draw; the engine system is the accessor:
/// `engine.GetSystem<DebugLines>()` (nullptr when the app did not add one).
///
/// A line lives for `seconds` of game time, and always for the whole frame it was added in, so
/// a line added every frame with 0 seconds shows steadily (also while the game is paused).
/// Expired lines are dropped after the late-frame hooks, just before rendering.
/// `Visible` is only a switch for the renderer (a key toggles it); recording goes on regardless.
class DebugLines : public EngineSystem {
public:
    /// Whether the renderer should draw the lines.
    bool Visible = false;

    void Attach(Engine& engine) override;
    void AfterLateFrame(float deltaSeconds) override;

    void AddLine(Vec3 from, Vec3 to, Rgba color = Rgba::White(), float seconds = 0.0f,
                 bool depthTest = true);
    /// The live lines, oldest first.
    const std::vector<DebugLine>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    /// Drops the lines whose time is up (done each frame by AfterLateFrame).
    void RemoveExpired();

private:
    Engine* engine_ = nullptr;
    std::vector<DebugLine> lines_;
};

}  // namespace engine
