#pragma once

#include <vector>

#include "backend/GlProgram.h"
#include "backend/GpuMeshCache.h"
#include "backend/GpuTextureCache.h"
#include "backend/Lighting.h"
#include "engine/math/Mat4.h"

namespace engine {
class Material;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace backend {

/// Draws the scene's mesh renderers: every active, enabled MeshRenderer whose object has a
/// MeshFilter with a drawable mesh.
///
/// Order: first the opaque base materials (depth written), then, renderers farthest from the
/// camera first, the alpha-blended bases and every layer over its base in list order (depth
/// tested, not written, so layers on the same surface show over it). Triangles facing away
/// from the camera are culled; see Mesh.h for the winding.
class MeshPass {
public:
    MeshPass();

    /// Draws and returns the number of draw calls made.
    int Draw(const engine::Scene& scene, const engine::Mat4& viewProjection,
             engine::Vec3 cameraPosition, const Lighting& lighting, GpuMeshCache& meshes,
             GpuTextureCache& textures);

private:
    struct Item {
        const engine::MeshRenderer* renderer;
        const GpuMesh* mesh;
        engine::Mat4 model;
        float distanceSquared;
    };

    std::vector<Item> Collect(const engine::Scene& scene, engine::Vec3 cameraPosition,
                              GpuMeshCache& meshes) const;
    void DrawWith(const Item& item, const engine::Material& material, bool opaque,
                  GpuTextureCache& textures) const;

    GlProgram program_;
    GLint model_, normalMatrix_, viewProjection_, color_, opaque_, toLight_, lightColor_, ambient_,
        texture_;
};

}  // namespace backend
