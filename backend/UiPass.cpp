/*
 * Turns the UI's quads into textured, tinted triangles in screen pixels. Draw walks the list once,
 * collects neighboring quads with the same texture into vertices_, and sends each such run as one
 * draw call. The vertex list is reused between runs and frames.
 */
#include "backend/UiPass.h"

#include "engine/math/Mat4.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UiDrawList.h"

namespace backend {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Appends two triangles that share the diagonal from min to max, eight floats per vertex to match
// the layout of buffer_. Position min goes with uvMin and max with uvMax.
void AppendQuad(const engine::UiQuad& quad, std::vector<float>& out) {
    const engine::Rgba& c = quad.color;
    auto corner = [&](float x, float y, float u, float v) {
        out.insert(out.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
    };
    corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
    corner(quad.min.x, quad.max.y, quad.uvMin.x, quad.uvMax.y);
    corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
    corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
    corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
    corner(quad.max.x, quad.min.y, quad.uvMax.x, quad.uvMin.y);
}

}  // namespace

UiPass::UiPass()
    : program_("ui", kVertexShader, kFragmentShader),
      projection_(program_.Uniform("uProjection")),
      texture_(program_.Uniform("uTexture")),
      buffer_({{0, 2}, {1, 2}, {2, 4}}) {}

int UiPass::Draw(const engine::UiDrawList& list, int screenWidth, int screenHeight,
                 GpuTextureCache& textures) {
    if (list.quads.empty()) return 0;
    program_.Use();
    // Maps pixels to clip space: on a screen 540 wide, x = 0 lands on -1, x = 270 on 0 and x = 540
    // on 1.
    engine::Mat4 projection = engine::Mat4::Orthographic(
        0.0f, static_cast<float>(screenWidth), 0.0f, static_cast<float>(screenHeight), -1.0f, 1.0f);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection.m.data());
    glUniform1i(texture_, 0);
    // Quads paint over each other purely by list order, so depth must not reject them. Their
    // corners run clockwise with y up, hence no culling either.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // One draw per run of quads sharing a texture keeps the list's order intact.
    std::size_t start = 0;
    // Textures A, A, B, A make three draws, since merging the last A into the first run would put
    // it beneath B. The first quad always matches itself, so every round advances.
    while (start < list.quads.size()) {
        std::size_t end = start;
        vertices_.clear();
        while (end < list.quads.size() && list.quads[end].texture == list.quads[start].texture) {
            AppendQuad(list.quads[end], vertices_);
            ++end;
        }
        textures.Bind(list.quads[start].texture);
        buffer_.Draw(GL_TRIANGLES, vertices_);
        start = end;
    }
    // Undoes the state set above so that later 3D drawing finds depth testing and culling on.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    return static_cast<int>(list.quads.size());
}

}  // namespace backend
