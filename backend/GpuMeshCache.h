#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace backend {

/// A mesh as uploaded: one vertex array with interleaved position, normal, uv and color.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const engine::Mesh> source;
};

/// Attribute locations the mesh shader declares.
enum MeshAttribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

/// GPU copies of meshes, uploaded on first use and again whenever `Mesh::Version()` changes.
/// Entries of meshes nobody holds any more are freed by `DropUnused`. Needs a current context.
class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    /// The uploaded form of `mesh`; nullptr for a null, empty or invalid mesh (nothing to draw).
    const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
    /// Frees the entries whose mesh has been destroyed.
    void DropUnused();
    std::size_t Size() const { return entries_.size(); }

private:
    static void Upload(const engine::Mesh& mesh, GpuMesh& target);
    static void Free(GpuMesh& entry);

    std::unordered_map<const engine::Mesh*, GpuMesh> entries_;
};

}  // namespace backend
