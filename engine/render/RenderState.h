#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Material;
class Mesh;
class Texture2D;

/// How the report's `state` describes rendering objects. Reading never changes them (no
/// instances are made, nothing is uploaded).

/// Most frequent pixel colors listed for a texture.
inline constexpr int kReportedTextureColors = 8;

/// `{"name", "own", "size": [w, h], "colors": [{"color", "count"}]}`: `own` is true for a
/// texture made at run time (not a scene asset); `colors` holds the eight most frequent pixel
/// colors, most frequent first (ties: the lower RGBA bytes first). Null for no texture.
nlohmann::json DescribeTexture(const Texture2D* texture);

/// `{"name", "own", "color", "texture"}`; `own` is given by the caller, who knows whose
/// instance it is. Null for no material.
nlohmann::json DescribeMaterial(const Material* material, bool own);

/// `{"name", "own", "vertexCount", "bounds": {"center", "size"}}`. Null for no mesh.
nlohmann::json DescribeMesh(const Mesh* mesh, bool own);

}  // namespace engine
