/*
 * Turns debug lines into a flat list of colored vertices and draws them blended, in two sets. Draw
 * goes through the lines that test depth first, then switches the test off for the rest, and
 * DrawSet refills the same vertex list for each set.
 */
#include "backend/LinePass.h"

#include "engine/render/DebugLines.h"

namespace backend {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

// The uniform lookup needs a linked program, so program_ has to stay declared before
// viewProjection_. The number pairs match the shader's inputs: 3 floats at location 0 and 4 at
// location 1.
LinePass::LinePass()
    : program_("line", kVertexShader, kFragmentShader),
      viewProjection_(program_.Uniform("uViewProjection")),
      buffer_({{0, 3}, {1, 4}}) {}

int LinePass::Draw(const engine::DebugLines& lines, const engine::Mat4& viewProjection) {
    if (lines.Lines().empty()) return 0;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawSet(lines, true);
    glDisable(GL_DEPTH_TEST);
    DrawSet(lines, false);
    // Depth testing is expected to be on outside this pass, so it is restored before returning.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    return static_cast<int>(lines.Lines().size());
}

void LinePass::DrawSet(const engine::DebugLines& lines, bool depthTest) {
    // Clearing keeps the capacity, so later frames seldom allocate. Each line adds two vertices of
    // 7 floats: 10 lines make 140.
    vertices_.clear();
    for (const engine::DebugLine& line : lines.Lines()) {
        if (line.DepthTest != depthTest) continue;
        const engine::Rgba& c = line.Color;
        vertices_.insert(vertices_.end(),
                         {line.From.x, line.From.y, line.From.z, c.r, c.g, c.b, c.a, line.To.x,
                          line.To.y, line.To.z, c.r, c.g, c.b, c.a});
    }
    buffer_.Draw(GL_LINES, vertices_);
}

}  // namespace backend
