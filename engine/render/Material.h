#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Rgba.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// How a material's pixels combine with what is already on screen.
enum class BlendMode {
    Opaque,  ///< writes its color and depth; alpha is ignored
    Alpha,   ///< blends by alpha over what is behind (drawn after opaque geometry)
};

/// What a surface looks like: a tint color, an optional main texture and a blend mode. The
/// drawn color is the texture sample times `Color` (just `Color` without a texture).
///
/// Materials are shared through `std::shared_ptr`: changing one changes every renderer that
/// uses it. A renderer that needs its own look takes a `Clone()`. `Version()` grows on every
/// change, for renderers that cache per-material state.
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    /// White for a new material.
    Rgba Color() const { return color_; }
    void SetColor(Rgba color);

    /// May be null. The texture is shared, not owned: editing its pixels shows on every
    /// material that holds it.
    const std::shared_ptr<Texture2D>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture2D> texture);

    /// Opaque for a new material.
    BlendMode GetBlendMode() const { return blendMode_; }
    void SetBlendMode(BlendMode mode);

    std::uint64_t Version() const { return version_; }

    /// A new material with the same name, color, blend mode and the SAME main texture object
    /// (textures stay shared; copy the texture too if its pixels must differ).
    std::shared_ptr<Material> Clone() const;

private:
    std::string name_;
    Rgba color_ = Rgba::White();
    std::shared_ptr<Texture2D> mainTexture_;
    BlendMode blendMode_ = BlendMode::Opaque;
    std::uint64_t version_ = 1;
};

}  // namespace engine
