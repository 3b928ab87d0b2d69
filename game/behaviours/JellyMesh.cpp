#include "game/behaviours/JellyMesh.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Mat4.h"
#include "engine/render/MeshFilter.h"

namespace game {

namespace {

/// One test for three numbers: an infinity or NaN anywhere makes the sum non-finite (so does a
/// sum too large for a float, which only puts that point back to rest).
bool IsFinite(engine::Vec3 v) {
    return std::isfinite(v.x + v.y + v.z);
}

/// An affine matrix's twelve numbers, applied inline: the per-vertex loop would otherwise pay a
/// call and a projective divide per point.
struct Affine {
    explicit Affine(const engine::Mat4& matrix) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) m[row][column] = matrix.At(row, column);
        }
    }
    engine::Vec3 Apply(engine::Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    float m[3][4];
};

}  // namespace

void JellyMesh::OnStart() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->GetSharedMesh()) return;
    OriginalMesh = filter->GetSharedMesh();
    MeshClone = OriginalMesh->Clone();
    filter->SetMesh(MeshClone);
    renderer = GetComponent<engine::MeshRenderer>();
    engine::Mat4 localToWorld = Owner().LocalToWorld();
    const std::vector<engine::Vec3>& vertices = MeshClone->Vertices();
    jv.clear();
    jv.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        jv.emplace_back(static_cast<int>(i), localToWorld.TransformPoint(vertices[i]));
    }
}

void JellyMesh::OnPhysicsStep() {
    if (!OriginalMesh || !MeshClone || !renderer) return;
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    if (rest.size() != jv.size()) return;  // the original was edited under us
    engine::Mat4 localToWorld = Owner().LocalToWorld();
    engine::Bounds bounds = renderer->GetBounds();
    float top = bounds.Max().y;
    float height = bounds.Size().y;
    if (!(height > 0.0f) || !(Mass > 0.0f)) {
        Rest(localToWorld);
        return;
    }
    Affine toWorld(localToWorld);
    Affine toLocal(localToWorld.Inverse());
    // Settings in locals: the loop's stores could otherwise alias them, forcing a reload (and a
    // division in Shake) per point.
    const float intensity = Intensity;
    const float mass = Mass;
    const float springStiffness = stiffness;
    const float keptVelocity = damping;
    const float toWeight = intensity / height;  // weight = Intensity * (1 - (top - y) / height)
    // The drawn positions go into the scratch array, which then trades places with the copy's
    // own: no copy and no allocation per step.
    vertexArray.resize(rest.size());
    for (std::size_t i = 0; i < jv.size(); ++i) {
        JellyVertex& point = jv[i];  // point i belongs to vertex i (OnStart makes them so)
        const engine::Vec3 vertex = rest[i];
        engine::Vec3 target = toWorld.Apply(vertex);
        point.Shake(target, mass, springStiffness, keptVelocity);
        // A non-finite velocity makes the position non-finite too.
        if (!IsFinite(point.Position)) {
            point = JellyVertex(point.ID, target);
        }
        float weight = intensity - (top - target.y) * toWeight;
        weight = weight > 0.0f ? (weight < 1.0f ? weight : 1.0f) : 0.0f;  // NaN gives 0 too
        vertexArray[i] =
            weight == 0.0f ? vertex : vertex + (toLocal.Apply(point.Position) - vertex) * weight;
    }
    MeshClone->SwapVertices(vertexArray);
}

void JellyMesh::Rest(const engine::Mat4& localToWorld) {
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    for (std::size_t i = 0; i < jv.size(); ++i) {
        jv[i] = JellyVertex(jv[i].ID, localToWorld.TransformPoint(rest[i]));
    }
    if (MeshClone->Vertices() != rest) MeshClone->SetVertices(rest);
}

void JellyMesh::WriteState(nlohmann::json& state) const {
    float largest = 0.0f;
    if (OriginalMesh && MeshClone &&
        OriginalMesh->Vertices().size() == MeshClone->Vertices().size()) {
        const auto& rest = OriginalMesh->Vertices();
        const auto& drawn = MeshClone->Vertices();
        for (std::size_t i = 0; i < rest.size(); ++i) {
            largest = std::max(largest, (drawn[i] - rest[i]).Length());
        }
    }
    state["vertexCount"] = jv.size();
    state["maxOffset"] = largest;
}

}  // namespace game
