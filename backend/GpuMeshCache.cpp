/*
 * Keeps one GPU copy per mesh, keyed by the mesh's address. Get compares the entry's weak pointer
 * and version with the mesh and calls Upload when either differs, so an unchanged mesh costs a
 * lookup and no transfer. The weak pointers do not keep meshes alive; DropUnused finds the expired
 * ones and releases their GL objects.
 */
#include "backend/GpuMeshCache.h"

#include <vector>

namespace backend {
namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, color 4

std::vector<float> Interleave(const engine::Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& uvs = mesh.Uvs();
    const auto& colors = mesh.Colors();
    std::vector<float> data;
    // Twelve floats for each vertex: a mesh of 100 vertices takes 1200 floats, or 4800 bytes.
    data.reserve(positions.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Missing lists read as: up normals (lit from above), uv 0, white.
        engine::Vec3 n = normals.empty() ? engine::Vec3::Up() : normals[i];
        engine::Vec2 uv = uvs.empty() ? engine::Vec2{} : uvs[i];
        engine::Rgba c = colors.empty() ? engine::Rgba::White() : colors[i];
        const engine::Vec3& p = positions[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    return data;
}

void Attribute(GLuint location, int size, int offsetFloats) {
    glEnableVertexAttribArray(location);
    // The last argument is a byte offset into the buffer bound to GL_ARRAY_BUFFER at this moment,
    // so that buffer must be bound first. Color, at float 8, starts 32 bytes into each 48-byte
    // vertex.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kFloatsPerVertex * sizeof(float),
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry);
}

const GpuMesh* GpuMeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh) {
    // Tested before the map is touched, so a mesh that cannot be drawn adds no entry.
    if (!mesh || mesh->Triangles().empty() || !mesh->IsValid()) return nullptr;
    // A new entry has an empty weak pointer, which cannot match a live mesh, so the first use
    // uploads. References into an unordered_map survive rehashing, so a returned pointer stays
    // good until its own entry is erased.
    GpuMesh& entry = entries_[mesh.get()];
    // A different mesh at a freed mesh's address is caught by the weak pointer.
    if (entry.source.lock() != mesh || entry.version != mesh->Version()) {
        Upload(*mesh, entry);
        entry.version = mesh->Version();
        entry.source = mesh;
    }
    return &entry;
}

void GpuMeshCache::DropUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Upload(const engine::Mesh& mesh, GpuMesh& target) {
    // A changed mesh keeps its GL names; only the buffer contents are replaced.
    if (!target.vertexArray) {
        glGenVertexArrays(1, &target.vertexArray);
        glGenBuffers(1, &target.vertexBuffer);
        glGenBuffers(1, &target.indexBuffer);
    }
    std::vector<float> vertices = Interleave(mesh);
    glBindVertexArray(target.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, target.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be bound already; drawing later needs
    // just the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, target.indexBuffer);
    const auto& triangles = mesh.Triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(triangles.size() * sizeof(std::uint32_t)),
                 triangles.data(), GL_STATIC_DRAW);
    Attribute(kPosition, 3, 0);
    Attribute(kNormal, 3, 3);
    Attribute(kUv, 2, 6);
    Attribute(kColor, 4, 8);
    // Unbound so that an index buffer bound later does not replace the one recorded here.
    glBindVertexArray(0);
    target.indexCount = static_cast<GLsizei>(triangles.size());
}

void GpuMeshCache::Free(GpuMesh& entry) {
    if (!entry.vertexArray) return;
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    // Zeroed names make a second Free of the same entry do nothing.
    entry = {};
}

}  // namespace backend
