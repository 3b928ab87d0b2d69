/*
 * Keeps an RGBA image as one flat byte vector and converts between those bytes and float colors.
 * Constructors and Reinitialize size the vector to width times height times 4, and both SetPixels
 * refuse input of another size, so pixel access can index it once the coordinates are wrapped.
 * Bilinear sampling is built on single-pixel reads and inherits their wrapping. The writes here
 * leave the version counter alone; a batch of them ends with Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int ClampSize(int size) {
    return std::clamp(size, 0, Texture2D::kMaxSize);
}

std::size_t ByteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : width_(ClampSize(width)), height_(ClampSize(height)), bytes_(ByteCount(width_, height_), 0) {}

Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(ClampSize(width)), height_(ClampSize(height)) {
    if (rgba.size() == ByteCount(width_, height_)) {
        bytes_ = std::move(rgba);
    } else {
        bytes_.assign(ByteCount(width_, height_), 0);
    }
}

std::uint8_t Texture2D::ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // also catches NaN
    if (channel >= 1.0f) return 255;
    // Halves round up: 0.5 gives 127.5, is stored as 128 and reads back as about 0.502.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

std::vector<Rgba> Texture2D::GetPixels() const {
    std::vector<Rgba> pixels;
    pixels.reserve(bytes_.size() / 4);
    for (std::size_t offset = 0; offset < bytes_.size(); offset += 4) {
        pixels.push_back(ReadAt(offset));
    }
    return pixels;
}

bool Texture2D::SetPixels(const std::vector<Rgba>& pixels) {
    if (pixels.size() * 4 != bytes_.size()) return false;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bytes_[i * 4 + 0] = ToByte(pixels[i].r);
        bytes_[i * 4 + 1] = ToByte(pixels[i].g);
        bytes_[i * 4 + 2] = ToByte(pixels[i].b);
        bytes_[i * 4 + 3] = ToByte(pixels[i].a);
    }
    return true;
}

bool Texture2D::SetPixels(std::span<const std::uint8_t> rgba) {
    if (rgba.size() != bytes_.size()) return false;
    // Overwrites in place without reallocating, so views from EditRawData stay valid.
    std::copy(rgba.begin(), rgba.end(), bytes_.begin());
    return true;
}

Rgba Texture2D::ReadAt(std::size_t offset) const {
    return {FromByte(bytes_[offset]), FromByte(bytes_[offset + 1]), FromByte(bytes_[offset + 2]),
            FromByte(bytes_[offset + 3])};
}

Rgba Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Rgba::Clear();
    return ReadAt(Offset(Wrap(x, width_), Wrap(y, height_)));
}

Texture2D::PixelBytes Texture2D::GetPixelBytes(int x, int y) const {
    if (width_ == 0 || height_ == 0) return {0, 0, 0, 0};
    std::size_t offset = Offset(Wrap(x, width_), Wrap(y, height_));
    return {bytes_[offset], bytes_[offset + 1], bytes_[offset + 2], bytes_[offset + 3]};
}

void Texture2D::SetPixelBytes(int x, int y, PixelBytes rgba) {
    if (width_ == 0 || height_ == 0) return;
    std::size_t offset = Offset(Wrap(x, width_), Wrap(y, height_));
    std::copy(rgba.begin(), rgba.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

Rgba Texture2D::GetPixelBilinear(float u, float v) const {
    if (width_ == 0 || height_ == 0 || !std::isfinite(u) || !std::isfinite(v)) {
        return Rgba::Clear();
    }
    // Bring the coordinates into 0..1 first so that huge values cannot overflow an int.
    if (wrapMode_ == WrapMode::Repeat) {
        // Floor rather than truncation keeps negative coordinates tiling: -0.25 becomes 0.75.
        u -= std::floor(u);
        v -= std::floor(v);
    } else {
        u = std::clamp(u, 0.0f, 1.0f);
        v = std::clamp(v, 0.0f, 1.0f);
    }
    // Pixel centres sit at half steps. With width 4, u = 0.5 gives 1.5, an even mix of columns 1
    // and 2; u = 0 gives -0.5, so x0 is -1, which GetPixel maps to column 3 when repeating and to
    // column 0 when clamping.
    float px = u * static_cast<float>(width_) - 0.5f;
    float py = v * static_cast<float>(height_) - 0.5f;
    float x0f = std::floor(px);
    float y0f = std::floor(py);
    float fx = px - x0f;
    float fy = py - y0f;
    int x0 = static_cast<int>(x0f);
    int y0 = static_cast<int>(y0f);
    Rgba bottom = Rgba::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), fx);
    Rgba top = Rgba::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), fx);
    return Rgba::Lerp(bottom, top, fy);
}

bool Texture2D::Reinitialize(int width, int height) {
    // Refuses sizes that the constructors would clamp, and tests them before any member changes.
    if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize) return false;
    width_ = width;
    height_ = height;
    bytes_.assign(ByteCount(width, height), 0);
    return true;
}

std::shared_ptr<Texture2D> Texture2D::Clone() const {
    auto copy = std::make_shared<Texture2D>(*this);
    // The member-wise copy brought the original's counter and asset mark along, so both are reset.
    copy->version_ = 1;
    copy->sceneAsset_ = false;
    return copy;
}

}  // namespace engine
