/*
 * Draws the scene's mesh renderers with one lit, textured shader. Collect gathers what can be
 * drawn, along with each object's matrix and distance to the camera. Draw then makes two passes
 * over that list: first the opaque base materials with depth writes on, then everything else
 * blended, from far to near. DrawWith sets the per-object uniforms and issues the call, and relies
 * on Draw having selected the program and the blend state.
 */
#include "backend/MeshPass.h"

#include <algorithm>
#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace backend {
namespace {

// `invariant` keeps the depth of a layer equal to its base's, so GL_LEQUAL lets it through.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
invariant gl_Position;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Interpolation shortens normals, so they are normalized again per pixel. With ambient 0.4 and
// light 0.7 facing the light, a base of 0.5 becomes 0.55, while 1.0 would give 1.1 and is capped
// at 1. An uOpaque of 1 replaces the alpha with 1.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uOpaque;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 lit = base.rgb * (uAmbient + uLightColor * diffuse);
    fragColor = vec4(min(lit, vec3(1.0)), mix(base.a, 1.0, uOpaque));
}
)";

/// The transpose of the inverse of the model's upper 3 x 3, column by column: it keeps normals
/// square to their surfaces under uneven scales.
std::array<float, 9> NormalMatrix(const engine::Mat4& model) {
    engine::Mat4 inverse = model.Inverse();
    std::array<float, 9> out{};
    for (int column = 0; column < 3; ++column) {
        // Swapping the indices does the transpose. A model scaled by 2 along x gets 0.5 in out[0],
        // so normals lean away from the stretched axis.
        for (int row = 0; row < 3; ++row) out[column * 3 + row] = inverse.At(column, row);
    }
    return out;
}

}  // namespace

MeshPass::MeshPass() : program_("mesh", kVertexShader, kFragmentShader) {
    model_ = program_.Uniform("uModel");
    normalMatrix_ = program_.Uniform("uNormalMatrix");
    viewProjection_ = program_.Uniform("uViewProjection");
    color_ = program_.Uniform("uColor");
    opaque_ = program_.Uniform("uOpaque");
    toLight_ = program_.Uniform("uToLight");
    lightColor_ = program_.Uniform("uLightColor");
    ambient_ = program_.Uniform("uAmbient");
    texture_ = program_.Uniform("uTexture");
}

std::vector<MeshPass::Item> MeshPass::Collect(const engine::Scene& scene,
                                              engine::Vec3 cameraPosition,
                                              GpuMeshCache& meshes) const {
    std::vector<Item> items;
    for (engine::MeshRenderer* renderer : scene.FindComponentsOfType<engine::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        // Draw takes the front material without a check, so renderers with an empty list must be
        // dropped here.
        if (renderer->GetSharedMaterials().empty()) continue;
        const engine::SceneObject& object = renderer->Owner();
        const auto* filter = object.GetComponent<engine::MeshFilter>();
        const GpuMesh* mesh = filter ? meshes.Get(filter->GetSharedMesh()) : nullptr;
        if (!mesh) continue;
        // The squared distance sorts in the same order as the distance and saves a square root.
        float distance = (object.Position() - cameraPosition).LengthSquared();
        items.push_back({renderer, mesh, object.LocalToWorld(), distance});
    }
    return items;
}

int MeshPass::Draw(const engine::Scene& scene, const engine::Mat4& viewProjection,
                   engine::Vec3 cameraPosition, const Lighting& lighting, GpuMeshCache& meshes,
                   GpuTextureCache& textures) {
    // Items hold raw pointers to renderers and cached meshes, so the list is meant for this one
    // call and is not kept.
    std::vector<Item> items = Collect(scene, cameraPosition, meshes);
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection.m.data());
    engine::Vec3 toLight = lighting.directionToLight.Normalized();
    glUniform3f(toLight_, toLight.x, toLight.y, toLight.z);
    glUniform3f(lightColor_, lighting.lightColor.r, lighting.lightColor.g, lighting.lightColor.b);
    engine::Rgba ambient = lighting.Ambient();
    glUniform3f(ambient_, ambient.r, ambient.g, ambient.b);
    // Unit 0 is the one GpuTextureCache::Bind puts the texture on.
    glUniform1i(texture_, 0);

    int draws = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : items) {
        // Only the first material can be an opaque base. A null entry in the list is skipped in
        // both passes.
        const auto& base = item.renderer->GetSharedMaterials().front();
        if (!base || base->GetBlendMode() != engine::BlendMode::Opaque) continue;
        DrawWith(item, *base, true, textures);
        ++draws;
    }

    // Blending depends on what is already in the buffer, so far objects go first: squared
    // distances 4, 25, 9 are drawn as 25, 9, 4. The stable sort keeps objects at equal distance in
    // their collected order, so they don't swap from frame to frame.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.distanceSquared > b.distanceSquared;
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces still test against the opaque depth but don't write their own, so one does
    // not cut out another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const Item& item : items) {
        const auto& materials = item.renderer->GetSharedMaterials();
        for (std::size_t i = 0; i < materials.size(); ++i) {
            // The base drawn in the first pass is skipped, while an opaque material further down
            // the list is drawn here as a layer with its own alpha. Materials opaque, opaque,
            // transparent therefore give one draw in the first pass and two in this one, in list
            // order.
            bool opaqueBase =
                i == 0 && materials[i] && materials[i]->GetBlendMode() == engine::BlendMode::Opaque;
            if (!materials[i] || opaqueBase) continue;
            DrawWith(item, *materials[i], false, textures);
            ++draws;
        }
    }
    // The passes that follow start with depth writes on and blending off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return draws;
}

void MeshPass::DrawWith(const Item& item, const engine::Material& material, bool opaque,
                        GpuTextureCache& textures) const {
    glUniformMatrix4fv(model_, 1, GL_FALSE, item.model.m.data());
    // Worked out for each draw, so an object with three materials computes the same matrix three
    // times.
    std::array<float, 9> normal = NormalMatrix(item.model);
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, normal.data());
    engine::Rgba color = material.Color();
    glUniform4f(color_, color.r, color.g, color.b, color.a);
    glUniform1f(opaque_, opaque ? 1.0f : 0.0f);
    textures.Bind(material.MainTexture());
    glBindVertexArray(item.mesh->vertexArray);
    // The null pointer means offset 0 in the index buffer that the vertex array recorded.
    // GL_UNSIGNED_INT must match the 32-bit indices GpuMeshCache uploads.
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace backend
