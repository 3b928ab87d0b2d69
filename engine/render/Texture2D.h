#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Rgba.h"

namespace engine {

/// How coordinates outside a texture map back into it.
enum class WrapMode {
    Repeat,  ///< tile: x = width is column 0 again
    Clamp,   ///< stick to the nearest edge pixel
};

/// An RGBA image of 8 bits per channel, kept in memory for pixel access and uploaded by the
/// renderer.
///
/// Pixel (0, 0) is the bottom-left corner: row 0 is the BOTTOM row, as OpenGL reads and
/// uploads textures. Pixels are stored row by row from the bottom, 4 bytes each (r, g, b, a).
///
/// Writes change the memory copy only. `Apply()` bumps `Version()`, and the renderer uploads
/// (and rebuilds mip levels) when the version differs from the one it last uploaded. A new
/// texture starts at version 1, so it is uploaded once when first drawn even without `Apply()`.
///
/// Colors are stored as bytes: each channel is clamped to 0..1 and rounded to the nearest of
/// 256 steps (NaN counts as 0), so reading a pixel back gives the stored step, not the exact
/// float written.
class Texture2D {
public:
    /// Largest width or height accepted.
    static constexpr int kMaxSize = 16384;

    /// An empty 0 x 0 texture.
    Texture2D() = default;
    /// A texture of transparent black pixels; sizes are clamped to 0..kMaxSize.
    Texture2D(int width, int height);
    /// A texture whose pixels are `rgba` (bottom row first, 4 bytes each), taken over without a
    /// copy. Bytes of any other size than width * height * 4 (after clamping the sizes) are
    /// dropped for transparent black pixels.
    Texture2D(int width, int height, std::vector<std::uint8_t> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Repeat for a new texture. Applies to pixel access at once; the renderer reads it at
    /// every draw, so changing it needs no `Apply()`.
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    /// Every pixel, bottom row first, left to right.
    std::vector<Rgba> GetPixels() const;
    /// The raw bytes in the same order, 4 per pixel; what the renderer and the PNG encoder read.
    const std::vector<std::uint8_t>& RawData() const { return bytes_; }
    /// The same bytes to write in place, for owners that update parts of a large texture
    /// (a glyph atlas) without copying all of it. Like every write it reaches the screen after
    /// `Apply()`. The view ends with the texture or a `Reinitialize`.
    std::span<std::uint8_t> EditRawData() { return bytes_; }
    /// Replaces every pixel. False (and no change) unless there is exactly one per pixel.
    bool SetPixels(const std::vector<Rgba>& pixels);
    /// Replaces every pixel from raw RGBA bytes. False (and no change) unless the size is
    /// exactly width * height * 4.
    bool SetPixels(std::span<const std::uint8_t> rgba);

    /// The pixel at (x, y). Coordinates outside the texture are mapped back in by the wrap
    /// mode; an empty texture reads as clear.
    Rgba GetPixel(int x, int y) const;
    /// Writes the pixel at (x, y), mapped by the wrap mode like `GetPixel`, so every write
    /// lands inside the texture. Does nothing on an empty texture.
    void SetPixel(int x, int y, Rgba color) { SetPixelBytes(x, y, ToBytes(color)); }

    /// One pixel as stored: r, g, b, a bytes.
    using PixelBytes = std::array<std::uint8_t, 4>;
    /// The stored bytes of the pixel at (x, y), mapped like `GetPixel`; clear on an empty
    /// texture. Copying pixels through these keeps them exactly.
    PixelBytes GetPixelBytes(int x, int y) const;
    /// `SetPixel` with the color already in bytes (see ToBytes), for painting one color over
    /// many pixels.
    void SetPixelBytes(int x, int y, PixelBytes rgba);
    /// Bilinear sample at texture coordinates (0, 0) bottom-left .. (1, 1) top-right, with
    /// pixel centres at ((x + 0.5) / width, (y + 0.5) / height). Neighbours and coordinates
    /// outside 0..1 follow the wrap mode. Empty textures and non-finite coordinates read clear.
    Rgba GetPixelBilinear(float u, float v) const;

    /// Marks the current pixels for upload.
    void Apply() { ++version_; }
    std::uint64_t Version() const { return version_; }

    /// Changes the size and clears every pixel to transparent black. False (and no change)
    /// when a size is negative or above kMaxSize. The new pixels reach the screen after
    /// `Apply()`, like any other write.
    bool Reinitialize(int width, int height);

    /// An independent copy (pixels, size, wrap mode, name) with its own version counter. The
    /// copy is not a scene asset, whatever the original was.
    std::shared_ptr<Texture2D> Clone() const;

    /// True for textures read from a scene file's "assets" (shared by everything that names
    /// them); false for textures made at run time, which belong to whoever made them.
    bool IsSceneAsset() const { return sceneAsset_; }
    void MarkAsSceneAsset() { sceneAsset_ = true; }

    /// Byte conversions used for storage: clamp to 0..1, round to nearest; and back.
    static std::uint8_t ToByte(float channel);
    /// ToByte of each channel.
    static PixelBytes ToBytes(Rgba color) {
        return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    static float FromByte(std::uint8_t channel) { return static_cast<float>(channel) / 255.0f; }

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                static_cast<std::size_t>(x)) *
               4;
    }
    /// Maps a column or row index into 0..size-1 by the wrap mode; size must be positive.
    int Wrap(int index, int size) const {
        if (wrapMode_ == WrapMode::Clamp) return index < 0 ? 0 : (index >= size ? size - 1 : index);
        int wrapped = index % size;
        return wrapped < 0 ? wrapped + size : wrapped;
    }
    Rgba ReadAt(std::size_t offset) const;

    int width_ = 0;
    int height_ = 0;
    std::string name_;
    WrapMode wrapMode_ = WrapMode::Repeat;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t version_ = 1;
    bool sceneAsset_ = false;
};

}  // namespace engine
