/*
 * Hooks the render component types and the readers of the render asset kinds into a registry; the
 * scene loader reads kinds in registration order, so a material can look up textures registered
 * ahead of it.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssetCodecs.h"
#include "engine/render/RenderAssetReaders.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
    MeshFilter::Register(registry);
    MeshRenderer::Register(registry);
    ParticleSystem::Register(registry);
    registry.AddAssetKind(kTextureAssetKind, &RenderAssetReaders::ReadTexture);
    registry.AddAssetKind(kMeshAssetKind, &RenderAssetReaders::ReadMesh);
    registry.AddAssetKind(kMaterialAssetKind, &RenderAssetReaders::ReadMaterial);
}

}  // namespace engine
