/*
 * Checks PNG encoding and decoding, with libpng as an independent judge. A small texture with a
 * different color in each pixel goes through Encode and Decode, then each direction is paired with
 * libpng's simplified API, which handles rows top-down while textures keep the bottom row first.
 * The remaining tests decode gray and RGB images and feed in bytes that have to yield no texture.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "RenderChecks.h"
#include "engine/render/Png.h"

namespace {

using engine::Png;
using engine::Rgba;
using engine::Texture2D;
using render_test::Bytes;

/// 3 x 2, every pixel different, alpha varying; row 0 (the bottom) is reddish.
Texture2D SampleTexture() {
    Texture2D texture(3, 2);
    // The pixel with alpha 0 still has a color, and the last one has alpha 1. Premultiplying by
    // alpha on the way through would destroy both colors, so the exact comparison would catch it.
    texture.SetPixels({Bytes(255, 0, 0), Bytes(200, 10, 0, 128), Bytes(150, 20, 0, 0),
                       Bytes(0, 0, 255), Bytes(0, 30, 200, 64), Bytes(7, 40, 150, 1)});
    return texture;
}

/// Reads PNG bytes with libpng directly, top row first, as any image viewer would.
std::vector<std::uint8_t> ReadTopDown(const std::vector<std::uint8_t>& encoded, int& width,
                                      int& height) {
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, encoded.data(), encoded.size()));
    // The begin call filled in the file's own format. Replacing it here asks the finish call to
    // convert to four bytes a pixel, and PNG_IMAGE_SIZE depends on it, so it must be set before
    // the buffer is sized.
    image.format = PNG_FORMAT_RGBA;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    return pixels;
}

/// Writes a PNG with libpng directly from top-down rows in `format`.
std::vector<std::uint8_t> WriteTopDown(const std::vector<std::uint8_t>& pixels, int width,
                                       int height, png_uint_32 format) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size it needs; the second call does the writing.
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> encoded(size);
    EXPECT_TRUE(
        png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), 0, nullptr));
    encoded.resize(size);
    return encoded;
}

TEST(PngTest, EncodeThenDecodeGivesTheSamePixels) {
    Texture2D texture = SampleTexture();
    std::vector<std::uint8_t> encoded = Png::Encode(texture);
    // Guards the comparison below, which reads eight bytes from the encoded data without checking
    // its length.
    ASSERT_GT(encoded.size(), 8u);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), encoded.begin()));

    std::optional<Texture2D> decoded = Png::Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    EXPECT_EQ(decoded->RawData(), texture.RawData()) << "alpha stays straight, rows in place";
}

// The round trip alone would pass if both sides forgot to flip; check each side against libpng
// read and written top-down.
TEST(PngTest, PngTopRowIsTheTexturesLastRow) {
    Texture2D texture = SampleTexture();
    int width = 0, height = 0;
    std::vector<std::uint8_t> topDown = ReadTopDown(Png::Encode(texture), width, height);
    ASSERT_EQ(width, 3);
    ASSERT_EQ(height, 2);
    const auto& raw = texture.RawData();
    // A row is 3 pixels of 4 bytes, so skipping 12 bytes leaves row 1, the texture's top.
    std::vector<std::uint8_t> textureTop(raw.begin() + 12, raw.end());
    std::vector<std::uint8_t> pngTop(topDown.begin(), topDown.begin() + 12);
    EXPECT_EQ(pngTop, textureTop);

    // Top row red, bottom row blue, written by libpng itself.
    std::vector<std::uint8_t> rows = {255, 0, 0, 255, 0, 0, 255, 255};
    std::optional<Texture2D> decoded = Png::Decode(WriteTopDown(rows, 1, 2, PNG_FORMAT_RGBA));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->GetPixel(0, 1), Bytes(255, 0, 0)) << "top";
    EXPECT_EQ(decoded->GetPixel(0, 0), Bytes(0, 0, 255)) << "bottom";
}

TEST(PngTest, OtherColorTypesDecodeToRgba) {
    // Gray without alpha: every channel takes the gray value, alpha is opaque.
    std::optional<Texture2D> gray = Png::Decode(WriteTopDown({10, 200}, 2, 1, PNG_FORMAT_GRAY));
    ASSERT_TRUE(gray.has_value());
    EXPECT_EQ(gray->GetPixel(0, 0), Bytes(10, 10, 10));
    EXPECT_EQ(gray->GetPixel(1, 0), Bytes(200, 200, 200));

    std::optional<Texture2D> rgb = Png::Decode(WriteTopDown({1, 2, 3}, 1, 1, PNG_FORMAT_RGB));
    ASSERT_TRUE(rgb.has_value());
    // Bytes defaults alpha to 255, so this also checks that a missing alpha channel becomes
    // opaque.
    EXPECT_EQ(rgb->GetPixel(0, 0), Bytes(1, 2, 3));
}

TEST(PngTest, BadInputGivesNothing) {
    std::vector<std::uint8_t> valid = Png::Encode(SampleTexture());
    std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + valid.size() / 2);
    std::vector<std::uint8_t> corrupt = valid;
    const std::uint8_t idat[] = {'I', 'D', 'A', 'T'};
    auto data = std::search(corrupt.begin(), corrupt.end(), std::begin(idat), std::end(idat));
    ASSERT_NE(data, corrupt.end());
    // The search stops at the 'I' of the chunk type. The type takes offsets 0 to 3, so offset 5 is
    // the second byte of the chunk's data.
    data[5] ^= 0xff;  // inside the pixel data: its checksum no longer matches
    const std::vector<std::uint8_t> cases[] = {
        {},
        {1, 2, 3},
        std::vector<std::uint8_t>(valid.begin(), valid.begin() + 8),
        truncated,
        corrupt};
    for (const auto& bytes : cases) {
        EXPECT_FALSE(Png::Decode(bytes).has_value()) << bytes.size() << " bytes";
    }
    EXPECT_TRUE(Png::Encode(Texture2D()).empty()) << "PNG has no empty images";
}

}  // namespace
