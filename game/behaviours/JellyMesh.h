#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Float4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/JellyVertex.h"

namespace game {

/// Makes a rendered mesh wobble like jelly when its object moves. Before the first frame it
/// replaces the object's shared mesh by its own copy and puts one spring point per vertex at the
/// vertex's world position; each point steps as JellyVertex::Shake defines. Every physics step each
/// point chases its vertex's rest position in world space, and the drawn vertex is the rest
/// position blended toward the point by a weight that grows from 0 at the bottom of the renderer's
/// world bounds to `Intensity` at the top (capped at 1): the base stays firm, the top lags and
/// overshoots.
///
/// Needs a MeshFilter with a mesh and a MeshRenderer on its object; without them it does
/// nothing. The copy belongs to the component and stays on the object for its lifetime.
///
/// Degenerate settings keep the mesh at rest instead of dividing by zero: bounds of zero
/// height or a Mass of 0 or less (the points then sit on their targets). A point whose
/// simulation leaves the finite numbers (a stiffness far too high) is put back on its target
/// at rest, so nothing drawn ever becomes NaN.
class JellyMesh : public engine::Component {
public:
    // Settings.
    float Intensity = 1.0f;
    float Mass = 1.0f;
    float stiffness = 1.0f;
    /// Share of the velocity kept per step: 1 keeps all, 0 stops.
    float damping = 0.75f;

    void OnStart() override;
    void OnPhysicsStep() override;
    /// `vertexCount` and `maxOffset`, the largest distance of a drawn vertex from its rest
    /// position (0 at rest).
    void WriteState(nlohmann::json& state) const override;

    /// The copy being drawn, or nullptr before the first frame or without a mesh.
    const std::shared_ptr<engine::Mesh>& Clone() const { return MeshClone; }

private:
    /// Every point on its rest position, the copy undeformed.
    void Rest(const engine::Mat4& localToWorld);
    /// Puts vertices that share a spring point together (see `pointOf_`), keeping every vertex's
    /// point state; run when the original's positions are not those last grouped.
    void GroupVertices();
    /// GroupVertices when the original's positions are not those last grouped.
    void RegroupIfMoved();

    /// Four spring points by component: lane k of block b is point 4b + k. Lanes past the last
    /// point step along on a zero rest position and are never drawn.
    struct PointBlock {
        engine::Vec3x4 rest;  // in the object's space
        engine::Vec3x4 position;
        engine::Vec3x4 velocity;
    };

    std::shared_ptr<engine::Mesh> OriginalMesh;
    std::shared_ptr<engine::Mesh> MeshClone;
    engine::Ref<engine::MeshRenderer> renderer;
    // The object's first MeshFilter, found once: components only join at the end, so it stays
    // the first while it lives.
    engine::Ref<engine::MeshFilter> filter_;
    // Vertices with the same rest position and the same point state (bit for bit) would step
    // to the same numbers forever, so they share one point: a cube's 24 vertices are 8 points.
    std::vector<PointBlock> points_;
    std::vector<std::uint32_t> pointOf_;     // per vertex: its point
    std::vector<const engine::Vec3*> drawnOf_;  // per vertex: its point's slot in pointDrawn_
    std::vector<engine::Vec3> groupedRest_;  // the original's positions when last grouped
    std::uint64_t groupedVersion_ = 0;       // the original's Version() when last checked
    std::size_t pointCount_ = 0;             // vertices
    std::size_t pointsInUse_ = 0;            // points (the rest of the last block is padding)
    std::vector<engine::Vec3> pointDrawn_;   // scratch: each point's drawn position, by block
    std::vector<engine::Vec3> vertexArray;   // scratch: the positions being drawn next
};

}  // namespace game
