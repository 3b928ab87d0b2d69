#pragma once

namespace engine {

class TypeRegistry;

/// Registers the render component types (Camera is registered on its own) — MeshFilter,
/// MeshRenderer, ParticleSystem — and the scene-file asset kinds "textures", "meshes" and
/// "materials", in that order, so that materials can name textures.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
