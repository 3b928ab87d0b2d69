/*
 * Gathers the particles of all active systems into one vertex list on the CPU and draws them with
 * a single call. Each particle becomes a square spanned by the camera's right and up directions,
 * and the fragment shader rounds it off. The list is a member cleared on each Draw, so its memory
 * is reused from frame to frame.
 */
#include "backend/ParticlePass.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace backend {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// vCorner runs from -1 to 1 across the square, so its length is the distance from the center: full
// alpha up to 0.6, none from 1.0 on. The square's corners lie at about 1.41 and vanish, which
// leaves a disc.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.6, 1.0, length(vCorner));
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

/// The share of a particle's life over which it fades out.
constexpr float kFadeShare = 0.3f;

float Fade(const engine::ParticleSystem::Particle& particle) {
    if (particle.Lifetime <= 0.0f) return 0.0f;
    float left = (particle.Lifetime - particle.Age) / (particle.Lifetime * kFadeShare);
    return std::clamp(left, 0.0f, 1.0f);
}

}  // namespace

ParticlePass::ParticlePass()
    : program_("particle", kVertexShader, kFragmentShader),
      viewProjection_(program_.Uniform("uViewProjection")),
      buffer_({{0, 3}, {1, 2}, {2, 4}}) {}

int ParticlePass::Draw(const engine::Scene& scene, const engine::Mat4& viewProjection,
                       engine::Quat cameraRotation) {
    vertices_.clear();
    engine::Vec3 right = cameraRotation * engine::Vec3::Right();
    engine::Vec3 up = cameraRotation * engine::Vec3::Up();
    // Two triangles per particle, corners (-1, -1) .. (1, 1).
    static constexpr float kCorners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    int count = 0;
    for (engine::ParticleSystem* system : scene.FindComponentsOfType<engine::ParticleSystem>()) {
        if (!system->IsActiveAndEnabled()) continue;
        for (const auto& particle : system->Particles()) {
            float half = particle.Size * 0.5f;
            engine::Rgba color = particle.Color;
            color.a *= Fade(particle);
            for (const auto& corner : kCorners) {
                engine::Vec3 p =
                    particle.Position + right * (corner[0] * half) + up * (corner[1] * half);
                // Nine floats per vertex, in the order and sizes given to buffer_ in the
                // constructor; the two must change together.
                vertices_.insert(vertices_.end(), {p.x, p.y, p.z, corner[0], corner[1], color.r,
                                                   color.g, color.b, color.a});
            }
            ++count;
        }
    }
    if (count == 0) return 0;
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, a particle's transparent rim would hide whatever is drawn behind it
    // later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    buffer_.Draw(GL_TRIANGLES, vertices_);
    // Puts culling, depth writes and blending back, as this state is global to the context.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return count;
}

}  // namespace backend
