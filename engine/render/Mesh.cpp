#include "engine/render/Mesh.h"

#include <algorithm>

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

}  // namespace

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
    if (vertices_.empty()) {
        bounds_ = Bounds{};
    } else {
        Vec3 lo = vertices_.front();
        Vec3 hi = lo;
        for (const Vec3& v : vertices_) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }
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
