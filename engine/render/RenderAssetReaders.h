#pragma once

#include <memory>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Readers of the scene-file "assets" entries of the render kinds. Each throws FieldError
/// naming the problem (the loader adds the file and JSON path); unknown keys are errors.
struct RenderAssetReaders {
    /// "textures": `"car.png"` or `{"file": "car.png"}` (a PNG file under the levels folder;
    /// absolute paths and ".." are refused, so a scene cannot read files outside it), or
    /// `{"color": [r, g, b, a], "size": [w, h]}` (a solid texture, 1 x 1 when the size is left
    /// out). Either form may add `"wrap": "repeat" | "clamp"`.
    static std::shared_ptr<Texture2D> ReadTexture(const std::string& name, const Json& description,
                                                  const TypeRegistry::AssetContext& context);
    /// "meshes": `"cube"` or `{"primitive": "cube", "scale": [x, y, z]}` (the scale is baked
    /// into the vertices; the normals follow it).
    static std::shared_ptr<Mesh> ReadMesh(const std::string& name, const Json& description,
                                          const TypeRegistry::AssetContext& context);
    /// "materials": `{"color": [r, g, b, a], "texture": "<textures name>", "blend": "opaque" |
    /// "alpha"}`, every key optional (white, no texture, opaque).
    static std::shared_ptr<Material> ReadMaterial(const std::string& name, const Json& description,
                                                  const TypeRegistry::AssetContext& context);
};

}  // namespace engine
