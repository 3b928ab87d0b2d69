// engine::Png for builds without libpng (the browser build), on stb_image and stb_image_write.
#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/render/Png.h"

// The implementations stay private to this file, like the font's stb_truetype.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

constexpr int kChannels = 4;

/// The rows of `pixels` (`width` x `height` RGBA) in the opposite order: a texture keeps its
/// bottom row first, a PNG its top row.
std::vector<std::uint8_t> FlipRows(const std::uint8_t* pixels, int width, int height) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kChannels;
    std::vector<std::uint8_t> flipped(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::memcpy(flipped.data() + rowBytes * static_cast<std::size_t>(height - 1 - row),
                    pixels + rowBytes * static_cast<std::size_t>(row), rowBytes);
    }
    return flipped;
}

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(const Texture2D& texture) {
    const int width = texture.Width(), height = texture.Height();
    if (width == 0 || height == 0) return {};
    std::vector<std::uint8_t> topDown = FlipRows(texture.RawData().data(), width, height);
    std::vector<std::uint8_t> encoded;
    if (!stbi_write_png_to_func(AppendBytes, &encoded, width, height, kChannels, topDown.data(),
                                width * kChannels)) {
        return {};
    }
    return encoded;
}

std::optional<Texture2D> Png::Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // The size first, so an oversized image is refused before any pixel is allocated.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return std::nullopt;
    const int limit = std::clamp(maxSide, 0, Texture2D::kMaxSize);
    if (width <= 0 || height <= 0 || width > limit || height > limit) return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, kChannels);
    if (!pixels) return std::nullopt;
    Texture2D texture(width, height);
    texture.SetPixels(FlipRows(pixels, width, height));
    stbi_image_free(pixels);
    return texture;
}

}  // namespace engine
