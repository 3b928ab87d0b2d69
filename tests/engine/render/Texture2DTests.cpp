/*
 * Checks the pixel storage of a texture: RGBA bytes, bottom row first, reachable as colors, as
 * bytes or as a whole block. The tests cover how float channels become bytes, how the wrap mode
 * maps outside coordinates, how bilinear sampling blends, and which sizes and pixel counts are
 * refused. Edits and resizes leave the version alone and Apply raises it, which lets a change be
 * announced once after many writes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "RenderChecks.h"
#include "engine/render/Texture2D.h"

namespace {

using engine::Rgba;
using engine::Texture2D;
using engine::WrapMode;
using render_test::Bytes;

TEST(Texture2DTest, ChannelsClampAndRoundToBytes) {
    // Values are clamped to 0..1, scaled by 255 and rounded to nearest: 0.5 gives 127.5 and so
    // 128. The 0.499 and 0.501 rows sit just either side of the step from 0 to 1. NaN needs its
    // own rule, because converting it to an integer is undefined.
    const struct {
        float value;
        std::uint8_t expected;
    } cases[] = {
        {0.0f, 0},
        {1.0f, 255},
        {0.5f, 128},
        {0.2f, 51},
        {100.0f / 255.0f, 100},
        {-1.0f, 0},
        {2.0f, 255},
        {0.499f / 255.0f, 0},
        {0.501f / 255.0f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Texture2D::ToByte(c.value), c.expected) << c.value;
    }
    Texture2D texture(1, 1);
    texture.SetPixel(0, 0, {0.2f, -3.0f, 7.0f, 0.5f});
    EXPECT_EQ(texture.GetPixel(0, 0), Bytes(51, 0, 255, 128));
    EXPECT_EQ(texture.GetPixelBytes(0, 0), (Texture2D::PixelBytes{51, 0, 255, 128}));

    // A stored byte read as a color and written back is the same byte, so copying pixels by
    // their bytes keeps them exactly as copying them by color does.
    for (int value = 0; value < 256; ++value) {
        // The loop counter is an int because a byte counter would wrap from 255 to 0 and never
        // end.
        auto byte = static_cast<std::uint8_t>(value);
        EXPECT_EQ(Texture2D::ToByte(Texture2D::FromByte(byte)), byte);
    }
}

TEST(Texture2DTest, NewTextureIsClearAndSizesAreBounded) {
    Texture2D texture(3, 2);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(texture.GetWrapMode(), WrapMode::Repeat);
    EXPECT_EQ(texture.GetPixels(), std::vector<Rgba>(6, Rgba::Clear()));
    EXPECT_EQ(texture.RawData().size(), 24u);

    // A negative width counts as 0, which leaves no pixels whatever the height. The constructor
    // pulls bad sizes into range, whereas Reinitialize refuses them.
    Texture2D negative(-4, 5);
    EXPECT_EQ(negative.Width(), 0);
    EXPECT_TRUE(negative.RawData().empty());
    EXPECT_EQ(Texture2D(Texture2D::kMaxSize + 1, 1).Width(), Texture2D::kMaxSize);
}

TEST(Texture2DTest, ATextureMadeFromBytesTakesThemWhenTheyFitAndIsEditableInPlace) {
    std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    Texture2D made(2, 1, bytes);
    EXPECT_EQ(made.RawData(), bytes);
    // Byte 7 is the alpha of the second pixel: 1 * 4 + 3. The edit goes straight into the
    // texture's storage, with no call to write it back.
    made.EditRawData()[7] = 200;
    EXPECT_EQ(made.GetPixel(1, 0), Bytes(5, 6, 7, 200));

    struct Case {
        int width, height;
        std::size_t bytes;
    };
    // A 2 x 1 texture takes exactly 8 bytes, so 7 is too few and 12 too many. The width of -2
    // becomes 0, which takes no bytes, so 8 do not fit there either.
    for (const Case& c : {Case{2, 1, 7}, Case{2, 1, 12}, Case{-2, 1, 8}}) {
        Texture2D mismatched(c.width, c.height, std::vector<std::uint8_t>(c.bytes, 9));
        // The height is 1 in each case, so width times 4 is the full byte count.
        EXPECT_EQ(mismatched.RawData(),
                  std::vector<std::uint8_t>(std::size_t(mismatched.Width()) * 4, 0))
            << c.width << " x " << c.height << " from " << c.bytes << " bytes: clear";
    }
}

TEST(Texture2DTest, PixelsAreStoredBottomRowFirst) {
    Texture2D texture(3, 2);
    texture.SetPixel(1, 0, Bytes(10, 20, 30));
    texture.SetPixel(0, 1, Bytes(40, 50, 60, 70));
    std::vector<Rgba> pixels = texture.GetPixels();
    // A pixel's index is y * width + x. With width 3, (1, 0) is pixel 1 and (0, 1) is pixel 3,
    // whose bytes start at 12.
    EXPECT_EQ(pixels[1], Bytes(10, 20, 30));
    EXPECT_EQ(pixels[3], Bytes(40, 50, 60, 70));
    const auto& raw = texture.RawData();
    EXPECT_EQ((std::vector<int>{raw[12], raw[13], raw[14], raw[15]}),
              (std::vector<int>{40, 50, 60, 70}));
}

TEST(Texture2DTest, SetPixelsRoundTripsAndRefusesTheWrongCount) {
    Texture2D texture(2, 2);
    std::vector<Rgba> pixels = {Bytes(1, 2, 3, 4), Bytes(5, 6, 7, 8), Bytes(9, 10, 11, 12),
                                Bytes(13, 14, 15, 16)};
    ASSERT_TRUE(texture.SetPixels(pixels));
    EXPECT_EQ(texture.GetPixels(), pixels);

    // Both forms must match the size exactly: four colors or sixteen bytes for 2 x 2.
    EXPECT_FALSE(texture.SetPixels(std::vector<Rgba>(3, Rgba::White())));
    std::vector<std::uint8_t> shortRaw(15, 255);
    EXPECT_FALSE(texture.SetPixels(shortRaw));
    EXPECT_EQ(texture.GetPixels(), pixels) << "a refused write changes nothing";

    std::vector<std::uint8_t> raw(16);
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<std::uint8_t>(200 + i);
    ASSERT_TRUE(texture.SetPixels(raw));
    EXPECT_EQ(texture.RawData(), raw);
    // Pixel (1, 1) is the fourth, so its bytes start at 12 and hold 212 to 215.
    EXPECT_EQ(texture.GetPixel(1, 1), Bytes(212, 213, 214, 215));
}

// Coordinates outside the texture are mapped in by the wrap mode, for reads and for writes, so
// a painter running one pixel past the edge lands on a real pixel.
TEST(Texture2DTest, OutOfRangeCoordinatesFollowTheWrapMode) {
    // The texture is 4 x 3. Under repeat, x 9 becomes 9 - 8 = 1 and y -5 becomes -5 + 6 = 1. Under
    // clamp, (-7, 9) goes to the nearest corner, (0, 2). The last row uses the extreme ints, where
    // negating or adding carelessly would overflow; the minimum divides evenly by 4 and the
    // maximum leaves 1 when divided by 3.
    const struct {
        WrapMode mode;
        int x, y;  // written out of range
        int mappedX, mappedY;
    } cases[] = {
        {WrapMode::Repeat, 4, 0, 0, 0},
        {WrapMode::Repeat, -1, 2, 3, 2},
        {WrapMode::Repeat, 9, -5, 1, 1},
        {WrapMode::Clamp, 4, 0, 3, 0},
        {WrapMode::Clamp, -7, 9, 0, 2},
        {WrapMode::Clamp, 2, -1, 2, 0},
        {WrapMode::Repeat, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, 1},
    };
    for (const auto& c : cases) {
        Texture2D texture(4, 3);
        texture.SetWrapMode(c.mode);
        texture.SetPixel(c.x, c.y, Rgba::White());
        EXPECT_EQ(texture.GetPixel(c.mappedX, c.mappedY), Rgba::White()) << c.x << "," << c.y;
        EXPECT_EQ(texture.GetPixel(c.x, c.y), Rgba::White()) << c.x << "," << c.y;
        EXPECT_EQ(texture.GetPixelBytes(c.x, c.y), (Texture2D::PixelBytes{255, 255, 255, 255}));
        int written = 0;
        // Each comparison adds 0 or 1. A new texture is clear, so a count of one proves the write
        // touched a single pixel.
        for (const Rgba& p : texture.GetPixels()) written += p == Rgba::White();
        EXPECT_EQ(written, 1);
    }

    Texture2D empty;
    empty.SetPixel(0, 0, Rgba::White());  // nothing to write, and no crash
    EXPECT_EQ(empty.GetPixel(0, 0), Rgba::Clear());
    EXPECT_EQ(empty.GetPixelBytes(0, 0), (Texture2D::PixelBytes{0, 0, 0, 0}));
    EXPECT_EQ(empty.GetPixelBilinear(0.5f, 0.5f), Rgba::Clear());
}

TEST(Texture2DTest, BilinearBlendsNeighboursAndHonoursTheWrapMode) {
    // Columns: black, white. Rows do not differ.
    Texture2D texture(2, 2);
    texture.SetPixels({Rgba::Black(), Rgba::White(), Rgba::Black(), Rgba::White()});
    auto red = [&](float u, float v) { return texture.GetPixelBilinear(u, v).r; };

    // Pixel centres lie at (column + 0.5) / width, here 0.25 and 0.75. A sample at u falls at u *
    // 2 - 0.5 in column units, so 0.375 gives 0.25, a quarter of the way from black to white.
    EXPECT_FLOAT_EQ(red(0.25f, 0.25f), 0.0f) << "pixel centre";
    EXPECT_FLOAT_EQ(red(0.75f, 0.75f), 1.0f) << "pixel centre";
    EXPECT_FLOAT_EQ(red(0.5f, 0.5f), 0.5f) << "between the columns";
    EXPECT_FLOAT_EQ(red(0.375f, 0.9f), 0.25f);
    // At the left edge, repeat blends with the far column; clamp holds the edge pixel.
    EXPECT_FLOAT_EQ(red(0.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(red(1.25f, 0.5f), 0.0f) << "repeat: 1.25 is 0.25";
    // This value is far outside the range of int, so it has to be reduced before it becomes a
    // column. A float this large has no fraction, so under repeat it samples the same place as 0.
    EXPECT_FLOAT_EQ(red(-1e20f, 0.5f), red(0.0f, 0.5f)) << "huge coordinates stay safe";
    texture.SetWrapMode(WrapMode::Clamp);
    // At u 0 the sample lies halfway between columns -1 and 0. Clamp maps both to the black column
    // and gives 0, where repeat took -1 as the white column and gave 0.5.
    EXPECT_FLOAT_EQ(red(0.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(red(-3.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(red(7.0f, 0.5f), 1.0f);

    // NaN and infinity have no place on the texture, so they give clear in both coordinates
    // instead of some edge pixel.
    EXPECT_EQ(texture.GetPixelBilinear(std::nanf(""), 0.5f), Rgba::Clear());
    EXPECT_EQ(texture.GetPixelBilinear(0.5f, std::numeric_limits<float>::infinity()),
              Rgba::Clear());
}

TEST(Texture2DTest, OnlyApplyBumpsTheVersion) {
    Texture2D texture(2, 2);
    auto version = texture.Version();
    EXPECT_GT(version, 0u) << "a new texture is due for its first upload";
    texture.SetPixel(0, 0, Rgba::White());
    texture.SetPixels(std::vector<Rgba>(4, Rgba::Black()));
    // Even a change of size does not count as an update until Apply is called.
    ASSERT_TRUE(texture.Reinitialize(3, 3));
    EXPECT_EQ(texture.Version(), version);
    texture.Apply();
    EXPECT_EQ(texture.Version(), version + 1);
}

TEST(Texture2DTest, ReinitializeResizesAndClearsOrRefusesBadSizes) {
    Texture2D texture(2, 2);
    texture.SetPixels(std::vector<Rgba>(4, Rgba::White()));
    // One size is below the range and one just above it. A refusal has to leave both the size and
    // the pixels as they were.
    for (auto [w, h] : {std::pair{-1, 4}, std::pair{4, Texture2D::kMaxSize + 1}}) {
        EXPECT_FALSE(texture.Reinitialize(w, h));
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.GetPixels(), std::vector<Rgba>(4, Rgba::White()));
    }
    ASSERT_TRUE(texture.Reinitialize(32, 16));
    EXPECT_EQ(texture.Width(), 32);
    EXPECT_EQ(texture.Height(), 16);
    EXPECT_EQ(texture.GetPixels(), std::vector<Rgba>(32 * 16, Rgba::Clear()));
    // Zero is a valid size, unlike a negative one, and leaves an empty texture.
    ASSERT_TRUE(texture.Reinitialize(0, 0));
    EXPECT_TRUE(texture.GetPixels().empty());
}

TEST(Texture2DTest, CloneIsIndependent) {
    Texture2D texture(2, 1);
    texture.SetName("Paint");
    texture.SetWrapMode(WrapMode::Clamp);
    texture.SetPixel(1, 0, Bytes(1, 2, 3));
    auto copy = texture.Clone();
    // Writing to the copy shows that the pixels are not shared, while the name and wrap mode below
    // were carried over.
    copy->SetPixel(1, 0, Rgba::White());
    EXPECT_EQ(texture.GetPixel(1, 0), Bytes(1, 2, 3));
    EXPECT_EQ(copy->Name(), "Paint");
    EXPECT_EQ(copy->GetWrapMode(), WrapMode::Clamp);
    EXPECT_EQ(copy->Width(), 2);
}

}  // namespace
