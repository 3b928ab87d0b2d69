#include "game/behaviours/JellyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/math/Mat4.h"
#include "engine/render/MeshFilter.h"

namespace game {

namespace {

using engine::Float4;
using engine::Mask4;
using engine::Splat;
using engine::Vec3x4;

/// An affine matrix's twelve numbers, each spread over four lanes: the per-vertex loop then
/// pays neither a call nor a projective divide per point.
struct Affine4 {
    explicit Affine4(const engine::Mat4& matrix) {
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column)
                m[row][column] = Splat(matrix.At(row, column));
        }
    }
    [[gnu::always_inline]] Vec3x4 Apply(const Vec3x4& p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Float4 m[3][4];
};

/// The settings of one step, as the per-point work reads them, in lanes.
struct StepLanes {
    Float4 intensity, perMass, stiffness, damping, top, toWeight;
};

/// Four points and their drawn vertices: JellyVertex::Shake and the blend on four lanes, the same
/// operations in the same order (so each lane's numbers are those of one point stepped alone),
/// branches turned into lane selects. `vertex` holds the rest positions in the object's space;
/// returns the drawn positions.
[[gnu::always_inline]] inline Vec3x4 StepFourPoints(Vec3x4& position, Vec3x4& velocity,
                                                    const Vec3x4& vertex, const StepLanes& lanes,
                                                    const Affine4& toWorld,
                                                    const Affine4& toLocal) {
    const Float4 zero = Splat(0.0f);
    const Float4 one = Splat(1.0f);
    const Float4 settled = Splat(JellyVertex::kRestThreshold * JellyVertex::kRestThreshold);
    Vec3x4 target = toWorld.Apply(vertex);
    // JellyVertex::Shake.
    Vec3x4 force{(target.x - position.x) * lanes.stiffness,
                 (target.y - position.y) * lanes.stiffness,
                 (target.z - position.z) * lanes.stiffness};
    Vec3x4 acceleration{force.x * lanes.perMass, force.y * lanes.perMass, force.z * lanes.perMass};
    Vec3x4 moved{(velocity.x + acceleration.x) * lanes.damping,
                 (velocity.y + acceleration.y) * lanes.damping,
                 (velocity.z + acceleration.z) * lanes.damping};
    Vec3x4 next{position.x + moved.x, position.y + moved.y, position.z + moved.z};
    Vec3x4 stir{moved.x + force.x + acceleration.x, moved.y + force.y + acceleration.y,
                moved.z + force.z + acceleration.z};
    Mask4 settles = stir.x * stir.x + stir.y * stir.y + stir.z * stir.z < settled;
    next = Vec3x4::Select(settles, target, next);
    // Non-finite points start again on their targets, at rest (x - x is 0 only for finite x; a
    // non-finite velocity makes the position non-finite too).
    Float4 sum = next.x + next.y + next.z;
    Mask4 finite = (sum - sum) == zero;
    position = Vec3x4::Select(finite, next, target);
    velocity = Vec3x4::Select(finite, moved, Vec3x4{zero, zero, zero});
    // The blend: weight = Intensity * (1 - (top - y) / height), within 0..1 (NaN gives 0 too).
    Float4 weight = lanes.intensity - (lanes.top - target.y) * lanes.toWeight;
    weight = weight > zero ? (weight < one ? weight : one) : zero;
    Vec3x4 local = toLocal.Apply(position);
    Vec3x4 blended{vertex.x + (local.x - vertex.x) * weight,
                   vertex.y + (local.y - vertex.y) * weight,
                   vertex.z + (local.z - vertex.z) * weight};
    return Vec3x4::Select(weight == zero, vertex, blended);
}

/// Whether both lists hold the same floats bit for bit (unlike ==, which takes -0 for 0 and no NaN
/// for itself).
bool SameBits(const std::vector<engine::Vec3>& a, const std::vector<engine::Vec3>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Vec3)) == 0);
}

}  // namespace

void JellyMesh::OnStart() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->GetSharedMesh()) return;
    OriginalMesh = filter->GetSharedMesh();
    MeshClone = OriginalMesh->Clone();
    filter->SetMesh(MeshClone);
    renderer = GetComponent<engine::MeshRenderer>();
    filter_ = filter;
    pointCount_ = MeshClone->Vertices().size();
    pointOf_.clear();
    Rest(Owner().LocalToWorld());
}

void JellyMesh::OnPhysicsStep() {
    if (!OriginalMesh || !MeshClone || !renderer) return;
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    if (rest.size() != pointCount_) return;  // the original was edited under us
    RegroupIfMoved();
    engine::Mat4 localToWorld = Owner().LocalToWorld();
    engine::MeshRenderer::VerticalExtent extent =
        filter_ ? renderer->GetVerticalExtent(localToWorld, filter_.Get())
                : renderer->GetVerticalExtent(localToWorld);
    if (!(extent.height > 0.0f) || !(Mass > 0.0f)) {
        Rest(localToWorld);
        return;
    }
    Affine4 toWorld(localToWorld);
    Affine4 toLocal(localToWorld.InverseOfAffine());
    StepLanes lanes{Splat(Intensity), Splat(1.0f / Mass), Splat(stiffness),
                    Splat(damping),   Splat(extent.top),  Splat(Intensity / extent.height)};
    for (std::size_t block = 0; block < points_.size(); ++block) {
        PointBlock& points = points_[block];
        StepFourPoints(points.position, points.velocity, points.rest, lanes, toWorld, toLocal)
            .Store(&pointDrawn_[block * 4]);
    }
    // The drawn positions go into the scratch array, which then trades places with the copy's
    // own: no copy and no allocation per step.
    vertexArray.resize(pointCount_);
    const engine::Vec3* const* from = drawnOf_.data();
    engine::Vec3* to = vertexArray.data();
    std::size_t i = 0;
    for (; i + 4 <= pointCount_; i += 4) {
        to[i] = *from[i];
        to[i + 1] = *from[i + 1];
        to[i + 2] = *from[i + 2];
        to[i + 3] = *from[i + 3];
    }
    for (; i < pointCount_; ++i) to[i] = *from[i];
    MeshClone->SwapVertices(vertexArray, pointDrawn_.data(), pointsInUse_);
}

void JellyMesh::RegroupIfMoved() {
    // The version tells cheaply that nothing changed; after a change, only moved positions
    // matter.
    if (OriginalMesh->Version() == groupedVersion_) return;
    if (!SameBits(OriginalMesh->Vertices(), groupedRest_)) GroupVertices();
    groupedVersion_ = OriginalMesh->Version();
}

void JellyMesh::GroupVertices() {
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    // Every vertex's point state as it stands (all zeros before the first grouping).
    std::vector<engine::Vec3> position(pointCount_), velocity(pointCount_);
    if (pointOf_.size() == pointCount_) {
        for (std::size_t i = 0; i < pointCount_; ++i) {
            const PointBlock& block = points_[pointOf_[i] / 4];
            position[i] = block.position.Lane(static_cast<int>(pointOf_[i] % 4));
            velocity[i] = block.velocity.Lane(static_cast<int>(pointOf_[i] % 4));
        }
    }
    std::map<std::array<std::uint32_t, 9>, std::uint32_t> pointByKey;
    std::vector<std::size_t> firstVertex;  // per point: the first vertex on it
    pointOf_.assign(pointCount_, 0);
    for (std::size_t i = 0; i < pointCount_; ++i) {
        std::array<std::uint32_t, 9> key;
        std::memcpy(&key[0], &rest[i], sizeof(engine::Vec3));
        std::memcpy(&key[3], &position[i], sizeof(engine::Vec3));
        std::memcpy(&key[6], &velocity[i], sizeof(engine::Vec3));
        auto [found, added] =
            pointByKey.try_emplace(key, static_cast<std::uint32_t>(firstVertex.size()));
        if (added) firstVertex.push_back(i);
        pointOf_[i] = found->second;
    }
    pointsInUse_ = firstVertex.size();
    const std::size_t blocks = (pointsInUse_ + 3) / 4;
    points_.assign(blocks, PointBlock{});
    pointDrawn_.resize(blocks * 4);
    drawnOf_.resize(pointCount_);
    for (std::size_t i = 0; i < pointCount_; ++i) drawnOf_[i] = &pointDrawn_[pointOf_[i]];
    for (std::size_t point = 0; point < firstVertex.size(); ++point) {
        std::size_t vertex = firstVertex[point];
        PointBlock& block = points_[point / 4];
        block.position.SetLane(static_cast<int>(point % 4), position[vertex]);
        block.velocity.SetLane(static_cast<int>(point % 4), velocity[vertex]);
        block.rest.SetLane(static_cast<int>(point % 4), rest[vertex]);
    }
    groupedRest_ = rest;
}

void JellyMesh::Rest(const engine::Mat4& localToWorld) {
    const std::vector<engine::Vec3>& rest = OriginalMesh->Vertices();
    RegroupIfMoved();
    for (std::size_t point = 0; point < 4 * points_.size(); ++point) {
        PointBlock& block = points_[point / 4];
        int lane = static_cast<int>(point % 4);
        block.position.SetLane(lane, localToWorld.TransformPoint(block.rest.Lane(lane)));
        block.velocity.SetLane(lane, engine::Vec3::Zero());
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
    state["vertexCount"] = pointCount_;
    state["maxOffset"] = largest;
}

}  // namespace game
