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

/// The settings of one step, as the per-point work reads them.
struct StepSettings {
    float intensity, mass, stiffness, damping, top, toWeight;
};

/// One point and its drawn vertex, as JellyVertex::Shake and the blend define them. Returns
/// the drawn position of `vertex` (its rest position in the object's space).
engine::Vec3 StepPoint(JellyVertex& point, engine::Vec3 vertex, const StepSettings& settings,
                       const Affine& toWorld, const Affine& toLocal) {
    engine::Vec3 target = toWorld.Apply(vertex);
    point.Shake(target, settings.mass, settings.stiffness, settings.damping);
    // A non-finite velocity makes the position non-finite too.
    if (!IsFinite(point.Position)) point = JellyVertex(point.ID, target);
    // weight = Intensity * (1 - (top - y) / height)
    float weight = settings.intensity - (settings.top - target.y) * settings.toWeight;
    weight = weight > 0.0f ? (weight < 1.0f ? weight : 1.0f) : 0.0f;  // NaN gives 0 too
    if (weight == 0.0f) return vertex;
    return vertex + (toLocal.Apply(point.Position) - vertex) * weight;
}

// Four points at a time: the same operations in the same order on four lanes (so the results
// are bit for bit those of StepPoint), branches turned into lane selects. Plain vector types of
// the compiler, so every target builds it; one without vector registers splits it up.
using Float4 = float __attribute__((vector_size(16)));
using Mask4 = int __attribute__((vector_size(16)));

Float4 Splat(float value) {
    return Float4{value, value, value, value};
}
/// Lanewise `mask ? yes : no`, by bits (mask lanes are all ones or all zeros).
Float4 Select(Mask4 mask, Float4 yes, Float4 no) {
    return reinterpret_cast<Float4>((reinterpret_cast<Mask4>(yes) & mask) |
                                    (reinterpret_cast<Mask4>(no) & ~mask));
}

/// Four Vec3, one lane each.
struct Vec3x4 {
    Float4 x, y, z;

    template <class Get>
    static Vec3x4 Gather(Get get) {
        engine::Vec3 a = get(0), b = get(1), c = get(2), d = get(3);
        return {Float4{a.x, b.x, c.x, d.x}, Float4{a.y, b.y, c.y, d.y}, Float4{a.z, b.z, c.z, d.z}};
    }
    engine::Vec3 Lane(int lane) const { return {x[lane], y[lane], z[lane]}; }
    /// Lanewise `mask ? yes : no`.
    static Vec3x4 Select(Mask4 mask, const Vec3x4& yes, const Vec3x4& no) {
        return {game::Select(mask, yes.x, no.x), game::Select(mask, yes.y, no.y),
                game::Select(mask, yes.z, no.z)};
    }
};

Vec3x4 Apply(const Affine& a, const Vec3x4& p) {
    return {
        Splat(a.m[0][0]) * p.x + Splat(a.m[0][1]) * p.y + Splat(a.m[0][2]) * p.z + Splat(a.m[0][3]),
        Splat(a.m[1][0]) * p.x + Splat(a.m[1][1]) * p.y + Splat(a.m[1][2]) * p.z + Splat(a.m[1][3]),
        Splat(a.m[2][0]) * p.x + Splat(a.m[2][1]) * p.y + Splat(a.m[2][2]) * p.z +
            Splat(a.m[2][3])};
}

/// StepPoint for points[0..3] and rest[0..3], the drawn positions into drawn[0..3].
void StepFourPoints(JellyVertex* points, const engine::Vec3* rest, engine::Vec3* drawn,
                    const StepSettings& settings, const Affine& toWorld, const Affine& toLocal) {
    const Float4 zero = Splat(0.0f);
    const Float4 one = Splat(1.0f);
    const Float4 stiffness = Splat(settings.stiffness);
    const Float4 perMass = Splat(1.0f / settings.mass);
    const Float4 damping = Splat(settings.damping);
    const Float4 settled = Splat(JellyVertex::kRestThreshold * JellyVertex::kRestThreshold);
    Vec3x4 vertex = Vec3x4::Gather([&](int lane) { return rest[lane]; });
    Vec3x4 target = Apply(toWorld, vertex);
    Vec3x4 position = Vec3x4::Gather([&](int lane) { return points[lane].Position; });
    Vec3x4 velocity = Vec3x4::Gather([&](int lane) { return points[lane].velocity; });
    // JellyVertex::Shake.
    Vec3x4 force{(target.x - position.x) * stiffness, (target.y - position.y) * stiffness,
                 (target.z - position.z) * stiffness};
    Vec3x4 acceleration{force.x * perMass, force.y * perMass, force.z * perMass};
    velocity = {(velocity.x + acceleration.x) * damping, (velocity.y + acceleration.y) * damping,
                (velocity.z + acceleration.z) * damping};
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    Vec3x4 stir{velocity.x + force.x + acceleration.x, velocity.y + force.y + acceleration.y,
                velocity.z + force.z + acceleration.z};
    Mask4 settles = stir.x * stir.x + stir.y * stir.y + stir.z * stir.z < settled;
    position = Vec3x4::Select(settles, target, position);
    // Non-finite points start again on their targets, at rest (x - x is 0 only for finite x).
    Float4 sum = position.x + position.y + position.z;
    Mask4 finite = (sum - sum) == zero;
    const Vec3x4 none{zero, zero, zero};
    position = Vec3x4::Select(finite, position, target);
    velocity = Vec3x4::Select(finite, velocity, none);
    force = Vec3x4::Select(finite, force, none);
    // The blend.
    Float4 weight =
        Splat(settings.intensity) - (Splat(settings.top) - target.y) * Splat(settings.toWeight);
    weight = game::Select(weight > zero, game::Select(weight < one, weight, one), zero);
    Vec3x4 local = Apply(toLocal, position);
    Vec3x4 blended{vertex.x + (local.x - vertex.x) * weight,
                   vertex.y + (local.y - vertex.y) * weight,
                   vertex.z + (local.z - vertex.z) * weight};
    Vec3x4 result = Vec3x4::Select(weight == zero, vertex, blended);
    for (int lane = 0; lane < 4; ++lane) {
        points[lane].Position = position.Lane(lane);
        points[lane].velocity = velocity.Lane(lane);
        points[lane].Force = force.Lane(lane);
        drawn[lane] = result.Lane(lane);
    }
}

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
    engine::Bounds bounds = renderer->GetBounds(localToWorld);
    float top = bounds.Max().y;
    float height = bounds.Size().y;
    if (!(height > 0.0f) || !(Mass > 0.0f)) {
        Rest(localToWorld);
        return;
    }
    Affine toWorld(localToWorld);
    Affine toLocal(localToWorld.Inverse());
    StepSettings settings{Intensity, Mass, stiffness, damping, top, Intensity / height};
    // The drawn positions go into the scratch array, which then trades places with the copy's
    // own: no copy and no allocation per step. Point i belongs to vertex i (OnStart makes them
    // so).
    vertexArray.resize(rest.size());
    std::size_t i = 0;
    for (; i + 4 <= jv.size(); i += 4) {
        StepFourPoints(&jv[i], &rest[i], &vertexArray[i], settings, toWorld, toLocal);
    }
    for (; i < jv.size(); ++i) {
        vertexArray[i] = StepPoint(jv[i], rest[i], settings, toWorld, toLocal);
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
