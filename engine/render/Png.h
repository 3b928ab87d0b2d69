#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

/// PNG encoding and decoding of textures (libpng underneath).
///
/// Row order: a PNG stores its TOP row first, a `Texture2D` its BOTTOM row first. Both calls
/// flip, so the image looks the same either way: texture row 0 becomes the last PNG row, and
/// the first PNG row becomes texture row height - 1.
struct Png {
    /// The texture as an 8-bit RGBA PNG. Empty on failure, which includes a 0-sized texture
    /// (PNG has no empty images).
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);

    /// A texture from PNG bytes of any color type or bit depth, converted to 8-bit RGBA with
    /// straight (not premultiplied) alpha. Nothing for bytes that are not a valid PNG or an
    /// image wider or taller than `maxSide` (checked before any pixel is allocated). The
    /// texture is unnamed, wrap mode Repeat.
    static std::optional<Texture2D> Decode(std::span<const std::uint8_t> bytes,
                                           int maxSide = Texture2D::kMaxSize);
};

}  // namespace engine
