#include "engine/render/Png.h"

#include <algorithm>
#include <png.h>

namespace engine {
namespace {

/// A negative row stride tells libpng that the buffer holds the image bottom-up, which is
/// exactly the texture's layout: libpng does the flip for us.
png_int_32 BottomUpStride(int width) {
    return -static_cast<png_int_32>(width) * 4;
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(const Texture2D& texture) {
    if (texture.Width() == 0 || texture.Height() == 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = BottomUpStride(texture.Width());
    const void* pixels = texture.RawData().data();

    // First pass measures, second pass writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels, stride, nullptr)) {
        png_image_free(&image);
        return {};
    }
    encoded.resize(size);
    return encoded;
}

std::optional<Texture2D> Png::Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    if (bytes.empty()) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        png_image_free(&image);
        return std::nullopt;
    }
    const auto limit = static_cast<png_uint_32>(std::clamp(maxSide, 0, Texture2D::kMaxSize));
    if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    const int width = static_cast<int>(image.width);
    const int height = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), BottomUpStride(width), nullptr)) {
        png_image_free(&image);  // finish_read normally frees it; this is a safe no-op then
        return std::nullopt;
    }
    Texture2D texture(width, height);
    texture.SetPixels(pixels);
    return texture;
}

}  // namespace engine
