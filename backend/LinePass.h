#pragma once

#include <vector>

#include "backend/GlProgram.h"
#include "backend/StreamBuffer.h"
#include "engine/math/Mat4.h"

namespace engine {
class DebugLines;
}

namespace backend {

/// Draws the recorded debug lines: those that ask for it hidden behind geometry, the others
/// over everything.
class LinePass {
public:
    LinePass();

    /// Draws and returns the number of lines drawn.
    int Draw(const engine::DebugLines& lines, const engine::Mat4& viewProjection);

private:
    void DrawSet(const engine::DebugLines& lines, bool depthTest);

    GlProgram program_;
    GLint viewProjection_;
    StreamBuffer buffer_;
    std::vector<float> vertices_;
};

}  // namespace backend
