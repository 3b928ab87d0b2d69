#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// Textures and meshes made by code, so scenes can show decals and shaped props without image
/// or model files.

/// The drawings a pattern texture can hold; the first color is the background, the second the
/// drawing.
enum class TexturePattern {
    Stripes,  ///< vertical bands of `band` pixels, alternating
    Checker,  ///< squares of `band` pixels, alternating
    Star,     ///< a five-pointed star filling the texture
    Ring,     ///< a ring `band` pixels thick inside the texture's edge
    Flame,    ///< tongues of flame rising from the bottom edge
};

/// Parses "stripes", "checker", "star", "ring" or "flame"; false for anything else.
bool ParseTexturePattern(const std::string& name, TexturePattern& pattern);

/// A width x height texture with the pattern drawn in `foreground` over `background`.
/// `band` (at least 1) is the stripe, square or ring size in pixels.
Texture2D MakePatternTexture(TexturePattern pattern, int width, int height, Rgba background,
                             Rgba foreground, int band);

/// One primitive of a compound mesh, placed in the compound's space: scaled, then turned, then
/// moved.
struct MeshPart {
    std::shared_ptr<Mesh> primitive;
    Vec3 scale = Vec3::One();
    Quat rotation = Quat::Identity();
    Vec3 position;
};

/// One mesh holding every part, so a single MeshFilter draws the whole shape.
std::shared_ptr<Mesh> CombineMeshParts(const std::vector<MeshPart>& parts);

}  // namespace engine
