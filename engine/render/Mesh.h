#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Triangle geometry in the mesh's own space: positions, and optional per-vertex normals, uvs
/// and colors, with an index list of triangles.
///
/// Winding: a triangle (a, b, c) faces the way `Vec3::Cross(b - a, c - a)` points, that is
/// counter-clockwise about its outward normal by the right-hand rule. Our world has +x right,
/// +y up and the camera looking along +z, so on screen a triangle facing the camera winds
/// CLOCKWISE (x right, y up in window space). The OpenGL backend therefore draws with
/// `glFrontFace(GL_CW)` and culls `GL_BACK`. Every built-in primitive follows this rule.
///
/// Attribute lists (normals, uvs, colors) are either empty or exactly one entry per vertex;
/// triangle indices must lie below the vertex count. Setters that would break this refuse the
/// data and return false. Setting vertices never touches the other lists, so shrinking the
/// vertex count can leave the mesh invalid until they are set again: check `IsValid()` before
/// drawing.
///
/// `Version()` grows on every change, so a renderer can re-upload when it differs from the
/// version it last saw. Meshes are shared through `std::shared_ptr`; a copy (or `Clone()`) is an
/// independent mesh.
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh(Mesh&&) = default;
    /// Takes the other's data as a change: the version ends above both meshes' versions, so
    /// whoever saw this mesh before sees a new version (a plain copy of the other's number
    /// could repeat one it had already seen).
    Mesh& operator=(const Mesh& other);
    Mesh& operator=(Mesh&& other);

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    /// Replaces the positions and recomputes the bounds.
    void SetVertices(std::vector<Vec3> vertices);
    /// Trades the positions with `vertices` and recomputes the bounds; `vertices` gets the old
    /// positions. For code that rewrites every vertex each frame: no copy, no allocation.
    void SwapVertices(std::vector<Vec3>& vertices);
    /// SwapVertices for positions that repeat (split vertices of a hard-edged mesh): the bounds
    /// come out the same but are found from `distinct[0 .. distinctCount)`, which must hold
    /// every value of the new positions at least once, bit for bit, and nothing else (with
    /// anything else the bounds are wrong).
    void SwapVertices(std::vector<Vec3>& vertices, const Vec3* distinct, std::size_t distinctCount);

    const std::vector<Vec3>& Normals() const { return normals_; }
    /// False (and no change) unless empty or one normal per vertex.
    bool SetNormals(std::vector<Vec3> normals);

    const std::vector<Vec2>& Uvs() const { return uvs_; }
    /// False (and no change) unless empty or one uv per vertex.
    bool SetUvs(std::vector<Vec2> uvs);

    const std::vector<Rgba>& Colors() const { return colors_; }
    /// False (and no change) unless empty or one color per vertex.
    bool SetColors(std::vector<Rgba> colors);

    /// Three indices per triangle.
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
    /// False (and no change) unless the count is a multiple of three and every index is below
    /// the vertex count. Set the vertices first.
    bool SetTriangles(std::vector<std::uint32_t> triangles);

    /// Empties every list; the name stays.
    void Clear();

    /// The box around the vertices (zero size at the origin for an empty mesh), in mesh space.
    /// `SetVertices` keeps it up to date.
    const Bounds& GetBounds() const { return bounds_; }
    /// Recomputes the bounds from the vertices.
    void RecalculateBounds();

    /// Smooth normals from the triangles: each vertex gets the area-weighted sum of the faces
    /// using it, normalized. Vertices are not welded, so split vertices (seams, hard edges) keep
    /// separate normals. A vertex that no non-degenerate triangle uses gets +y. Indices out of
    /// range are skipped.
    void RecalculateNormals();

    /// Lists sizes agree and every index is in range.
    bool IsValid() const;

    std::uint64_t Version() const { return version_; }

    /// An independent copy with the same name and data.
    std::shared_ptr<Mesh> Clone() const { return std::make_shared<Mesh>(*this); }

    // Built-in primitives. Each call builds a new mesh; callers that want sharing keep the
    // pointer. All are closed except the plane, with unit normals and uvs in 0..1.

    /// 1 x 1 x 1 cube centred on the origin; every face maps the whole texture, upright.
    static std::shared_ptr<Mesh> Cube();
    /// Radius 0.5, centred; u runs around the y axis (seam at +z), v from bottom to top.
    static std::shared_ptr<Mesh> Sphere();
    /// Radius 0.5, from y = -1 to y = 1; the caps map the texture as seen from above/below.
    static std::shared_ptr<Mesh> Cylinder();
    /// Radius 0.5, total height 2 along y (a unit cylinder between two half spheres).
    static std::shared_ptr<Mesh> Capsule();
    /// 10 x 10 on the xz plane facing +y, split into 10 x 10 quads; u along x, v along z.
    static std::shared_ptr<Mesh> Plane();
    /// Base of radius 0.5 on y = 0, tip at y = 1.
    static std::shared_ptr<Mesh> Cone();
    /// The primitive named "cube", "sphere", "cylinder", "capsule", "plane" or "cone" (exact,
    /// lower case), or nullptr for any other name.
    static std::shared_ptr<Mesh> Primitive(std::string_view name);

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Rgba> colors_;
    std::vector<std::uint32_t> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
