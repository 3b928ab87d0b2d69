#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Float4.h"

namespace engine {
namespace {

template <class T>
bool FitsVertexCount(const std::vector<T>& attribute, std::size_t vertexCount) {
    return attribute.empty() || attribute.size() == vertexCount;
}

bool IndicesInRange(const std::vector<std::uint32_t>& triangles, std::size_t vertexCount) {
    return std::all_of(triangles.begin(), triangles.end(),
                       [vertexCount](std::uint32_t index) { return index < vertexCount; });
}

/// The lowest and highest of each axis as the plain loop from the first vertex finds them
/// (`lo = std::min(lo, v)`, `hi = std::max(hi, v)`).
void PlainMinMax(const std::vector<Vec3>& vertices, Vec3& lo, Vec3& hi) {
    lo = vertices.front();
    hi = lo;
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
}

/// PlainMinMax four vertices at a time: twelve floats make three lanes of floats
/// (x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3), so each lane always sees the same axis and keeps
/// its own lowest and highest. Any of those that is the lowest (highest) of its axis has the
/// loop's bits, since equal floats have equal bits, except +0 and -0 (the loop keeps the first
/// it met) and NaN (which the loop keeps only as the first vertex). So the answer holds in any
/// order and with any repeats of the vertices, except with a zero or a NaN: then this returns
/// false and only the plain loop over the list itself gives the bits. `count` > 0.
bool QuickMinMax(const Vec3* vertices, std::size_t count, Vec3& lo, Vec3& hi) {
    bool clean = true;
    std::size_t i = 0;
    lo = vertices[0];
    hi = lo;
    if (count >= 4) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(vertices);
        auto load = [bytes](std::size_t floatIndex) {
            Float4 lanes;
            std::memcpy(&lanes, bytes + floatIndex * sizeof(float), sizeof lanes);
            return lanes;
        };
        Float4 lowA = load(0), lowB = load(4), lowC = load(8);  // x y z x | y z x y | z x y z
        Float4 highA = lowA, highB = lowB, highC = lowC;
        Mask4 nan = (lowA != lowA) | (lowB != lowB) | (lowC != lowC);
        for (i = 4; i + 4 <= count; i += 4) {
            Float4 a = load(3 * i), b = load(3 * i + 4), c = load(3 * i + 8);
            nan |= (a != a) | (b != b) | (c != c);
            lowA = Lower(lowA, a);
            lowB = Lower(lowB, b);
            lowC = Lower(lowC, c);
            highA = Higher(highA, a);
            highB = Higher(highB, b);
            highC = Higher(highC, c);
        }
        lo = {std::min({lowA[0], lowA[3], lowB[2], lowC[1]}),
              std::min({lowA[1], lowB[0], lowB[3], lowC[2]}),
              std::min({lowA[2], lowB[1], lowC[0], lowC[3]})};
        hi = {std::max({highA[0], highA[3], highB[2], highC[1]}),
              std::max({highA[1], highB[0], highB[3], highC[2]}),
              std::max({highA[2], highB[1], highC[0], highC[3]})};
        clean = !(nan[0] | nan[1] | nan[2] | nan[3]);
    }
    for (; i < count; ++i) {
        const Vec3& v = vertices[i];
        clean = clean && !std::isnan(v.x + v.y + v.z);
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bool noZero = lo.x != 0.0f && lo.y != 0.0f && lo.z != 0.0f && hi.x != 0.0f && hi.y != 0.0f &&
                  hi.z != 0.0f;
    return clean && noZero;
}

/// The bounds of `vertices`, the plain loop's numbers, from `distinct` (every value of
/// `vertices` at least once, bit for bit, and no other) where that gives the same.
Bounds BoundsOf(const std::vector<Vec3>& vertices, const Vec3* distinct, std::size_t distinctCount) {
    if (vertices.empty()) return Bounds{};
    Vec3 lo, hi;
    if (distinctCount == 0 || !QuickMinMax(distinct, distinctCount, lo, hi))
        PlainMinMax(vertices, lo, hi);
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    std::uint64_t next = std::max(version_, other.version_) + 1;
    name_ = other.name_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    colors_ = other.colors_;
    triangles_ = other.triangles_;
    bounds_ = other.bounds_;
    version_ = next;
    return *this;
}

Mesh& Mesh::operator=(Mesh&& other) {
    if (this == &other) return *this;
    std::uint64_t next = std::max(version_, other.version_) + 1;
    name_ = std::move(other.name_);
    vertices_ = std::move(other.vertices_);
    normals_ = std::move(other.normals_);
    uvs_ = std::move(other.uvs_);
    colors_ = std::move(other.colors_);
    triangles_ = std::move(other.triangles_);
    bounds_ = other.bounds_;
    version_ = next;
    return *this;
}

void Mesh::SetName(std::string name) {
    name_ = std::move(name);
    ++version_;
}

void Mesh::SetVertices(std::vector<Vec3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
}

void Mesh::SwapVertices(std::vector<Vec3>& vertices) {
    vertices_.swap(vertices);
    RecalculateBounds();
}

void Mesh::SwapVertices(std::vector<Vec3>& vertices, const Vec3* distinct,
                        std::size_t distinctCount) {
    vertices_.swap(vertices);
    bounds_ = BoundsOf(vertices_, distinct, vertices_.empty() ? 0 : distinctCount);
    ++version_;
}

bool Mesh::SetNormals(std::vector<Vec3> normals) {
    if (!FitsVertexCount(normals, vertices_.size())) return false;
    normals_ = std::move(normals);
    ++version_;
    return true;
}

bool Mesh::SetUvs(std::vector<Vec2> uvs) {
    if (!FitsVertexCount(uvs, vertices_.size())) return false;
    uvs_ = std::move(uvs);
    ++version_;
    return true;
}

bool Mesh::SetColors(std::vector<Rgba> colors) {
    if (!FitsVertexCount(colors, vertices_.size())) return false;
    colors_ = std::move(colors);
    ++version_;
    return true;
}

bool Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
    if (triangles.size() % 3 != 0 || !IndicesInRange(triangles, vertices_.size())) return false;
    triangles_ = std::move(triangles);
    ++version_;
    return true;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    bounds_ = BoundsOf(vertices_, vertices_.data(), vertices_.size());
    ++version_;
}

void Mesh::RecalculateNormals() {
    const std::size_t count = vertices_.size();
    std::vector<Vec3> sums(count);
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a >= count || b >= count || c >= count) continue;
        // The unnormalized cross product is twice the area: larger faces weigh more.
        Vec3 face = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (Vec3& normal : sums) {
        Vec3 unit = normal.Normalized();
        normal = unit == Vec3::Zero() ? Vec3::Up() : unit;
    }
    normals_ = std::move(sums);
    ++version_;
}

bool Mesh::IsValid() const {
    const std::size_t count = vertices_.size();
    return FitsVertexCount(normals_, count) && FitsVertexCount(uvs_, count) &&
           FitsVertexCount(colors_, count) && triangles_.size() % 3 == 0 &&
           IndicesInRange(triangles_, count);
}

std::shared_ptr<Mesh> Mesh::Primitive(std::string_view name) {
    if (name == "cube") return Cube();
    if (name == "sphere") return Sphere();
    if (name == "cylinder") return Cylinder();
    if (name == "capsule") return Capsule();
    if (name == "plane") return Plane();
    if (name == "cone") return Cone();
    return nullptr;
}

}  // namespace engine
