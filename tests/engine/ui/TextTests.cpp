/*
 * Checks text from its bytes to drawn quads. The layout tests call LayoutText directly with a font
 * and compare the rects and atlas coordinates it returns, and one test covers UTF-8 decoding
 * alone. The draw tests put a Text under a Canvas in a test world, step it, and read the quads
 * from the UI system's draw list. Coordinates grow upwards, so the top of a block is its largest
 * y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiTestHelpers.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "engine/services/TempFolder.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using engine::Font;
using engine::GlyphQuad;
using engine::HorizontalAlignment;
using engine::Rect;
using engine::TextLayoutSettings;
using engine::VerticalAlignment;

// The static pointer is set by the first call and keeps that font alive for the rest of the run,
// so the returned reference stays valid after the local pointer is gone.
Font& DefaultFont() {
    engine::DiskFileAccess levels(testing_support::SourceDir() + "/levels");
    std::shared_ptr<Font> font = Font::Shared(levels, Font::DefaultPath());
    // Throws because the ASSERT macros need a function that returns void; gtest reports the
    // exception as a failure of the calling test.
    if (!font) throw std::runtime_error("the default UI font is missing from levels/fonts");
    static std::shared_ptr<Font> kept = font;
    return *kept;
}

// The smallest rect around the quads. The limits start inside out so that the first quad replaces
// them: quads spanning x 10 to 20 and 25 to 40 give x 10 and width 30. An empty list gives a
// negative size, so callers check the count first.
Rect Bounds(const std::vector<GlyphQuad>& quads) {
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (const GlyphQuad& quad : quads) {
        xMin = std::min(xMin, quad.rect.XMin());
        yMin = std::min(yMin, quad.rect.YMin());
        xMax = std::max(xMax, quad.rect.XMax());
        yMax = std::max(yMax, quad.rect.YMax());
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

/// A text on a 600 x 200 rect in the middle of a new canvas.
engine::Text* AddLabel(engine::Scene& scene) {
    engine::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Only the size is set; the default anchors and pivot of 0.5 are what keep the rect centred.
    ui_test::RectSettings settings;
    settings.size = {600, 200};
    return ui_test::AddRect(scene, canvas, "Label", settings).Owner().AddComponent<engine::Text>();
}

struct AlignmentCase {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
};

// "Hgy" reaches from near the ascent down to near the descent, so the block's ink sits close to
// the edges the alignment names; glyph bearings keep it a little inside.
TEST(TextLayoutTest, GlyphsStayInsideTheRectAndHugTheAlignedEdges) {
    // The four corners and the centre. Both axes go through their three values, and the mixed
    // corners would show a mix-up between the axes.
    const AlignmentCase cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top},
        {HorizontalAlignment::Center, VerticalAlignment::Middle},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom},
        {HorizontalAlignment::Left, VerticalAlignment::Bottom},
        {HorizontalAlignment::Right, VerticalAlignment::Top},
    };
    // Centred on the origin, x from -200 to 200 and y from -50 to 50, so the centred cases can
    // compare with 0.
    const Rect area(-200, -50, 400, 100);
    const float size = 40;
    // 12 units here: left-aligned ink has to start between -200 and -188.
    const float slack = 0.3f * size;
    for (const AlignmentCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "horizontal " << static_cast<int>(c.horizontal)
                                        << ", vertical " << static_cast<int>(c.vertical));
        TextLayoutSettings settings{size, area, c.horizontal, c.vertical};
        std::vector<GlyphQuad> quads = engine::LayoutText(DefaultFont(), "Hgy", settings);
        // Must stop the test on a wrong count, because Bounds has no meaningful result for an
        // empty list.
        ASSERT_EQ(quads.size(), 3u);
        Rect ink = Bounds(quads);
        EXPECT_GE(ink.XMin(), area.XMin());
        EXPECT_LE(ink.XMax(), area.XMax());
        EXPECT_GE(ink.YMin(), area.YMin());
        EXPECT_LE(ink.YMax(), area.YMax());
        // The ink is already known to lie inside the area, so one more bound on the aligned side
        // is enough to pin it there.
        switch (c.horizontal) {
            case HorizontalAlignment::Left:
                EXPECT_LT(ink.XMin(), area.XMin() + slack);
                break;
            case HorizontalAlignment::Right:
                EXPECT_GT(ink.XMax(), area.XMax() - slack);
                break;
            case HorizontalAlignment::Center:
                EXPECT_NEAR(ink.Center().x, 0, slack);
                break;
        }
        switch (c.vertical) {
            case VerticalAlignment::Top:
                // Top means the largest y: the ink has to reach above 50 - 12 = 38.
                EXPECT_GT(ink.YMax(), area.YMax() - slack);
                break;
            case VerticalAlignment::Bottom:
                EXPECT_LT(ink.YMin(), area.YMin() + slack);
                break;
            case VerticalAlignment::Middle:
                EXPECT_NEAR(ink.Center().y, 0, slack);
                break;
        }
        // Between 32 and 44 units high. Glyphs laid out at the wrong scale could still hug an
        // edge, so the edge checks alone would not catch them.
        EXPECT_GT(ink.height, 0.8f * size);
        EXPECT_LT(ink.height, 1.1f * size);
    }
}

TEST(TextLayoutTest, LinesStackByTheLineHeightAndAlignOneByOne) {
    Font& font = DefaultFont();
    const float size = 32;
    // Right alignment makes the line widths matter: "HH" and "H" need different shifts, so a
    // layout that shifted the block as a whole would fail.
    TextLayoutSettings settings{size, Rect(0, 0, 300, 300), HorizontalAlignment::Right,
                                VerticalAlignment::Top};
    std::vector<GlyphQuad> quads = engine::LayoutText(font, "HH\r\nH", settings);
    // Two quads for the first line and one for the second; neither byte of the line break makes a
    // quad. If the pair counted as two breaks, the step checked below would be twice as large.
    ASSERT_EQ(quads.size(), 3u);
    // LineHeight() is measured at the bake size, so it is scaled to the font size: text at half
    // the bake height steps by half of it.
    float lineStep = font.LineHeight() * size / Font::kBakePixelHeight;
    // The first line minus the second is positive because y grows upwards. Both quads show the
    // same letter, so its bearing cancels out.
    EXPECT_NEAR(quads[0].rect.y - quads[2].rect.y, lineStep, 1e-3f);
    // Both lines end at the right edge: the single H sits under the second H of the first.
    EXPECT_NEAR(quads[2].rect.x, quads[1].rect.x, 1e-3f);
    // Blanks advance without a quad.
    EXPECT_EQ(engine::LayoutText(font, "H H", settings).size(), 2u);
    // Empty text is valid input and gives an empty list.
    EXPECT_TRUE(engine::LayoutText(font, "", settings).empty());
}

TEST(TextLayoutTest, MissingCharactersAndBadBytesShowTheFallbackGlyph) {
    Font& font = DefaultFont();
    TextLayoutSettings settings{20, Rect(0, 0, 500, 100), HorizontalAlignment::Left,
                                VerticalAlignment::Top};
    // Identifies the glyph shown by its corner in the atlas. A lambda that returns a value can't
    // use ASSERT, so a wrong count is recorded as a failure and an empty list yields a default
    // Vec2 instead of an out-of-range read.
    auto uvOf = [&](const std::string& text) {
        std::vector<GlyphQuad> quads = engine::LayoutText(font, text, settings);
        EXPECT_EQ(quads.size(), 1u) << text;
        return quads.empty() ? engine::Vec2() : quads[0].uvMin;
    };
    engine::Vec2 fallback = uvOf("\xEF\xBF\xBD");   // U+FFFD itself
    // These bytes are well-formed, so the fallback comes from the font lacking the character,
    // while the 0xFF below already fails to decode.
    EXPECT_EQ(uvOf("\xF4\x8F\xBF\xBD"), fallback);  // U+10FFFD, private use: not in the font
    EXPECT_EQ(uvOf("\xFF"), fallback);              // not UTF-8
    EXPECT_NE(uvOf("\xC3\xA9"), fallback);          // é is in the font
    // Guards against an accented letter being shown as its base letter.
    EXPECT_NE(uvOf("\xC3\xA9"), uvOf("e"));
}

// Glyphs are baked into the atlas in place; one baked after the load must reach the screen:
// the next Atlas() marks the texture for upload and its pixels hold the glyph's coverage.
TEST(TextLayoutTest, AGlyphBakedAfterTheLoadIsInTheAtlasOnTheNextUpload) {
    // Loads a font of its own, since the shared one may already hold glyphs that other tests had
    // baked.
    engine::DiskFileAccess levels(testing_support::SourceDir() + "/levels");
    std::unique_ptr<Font> font = Font::Load(levels, Font::DefaultPath());
    ASSERT_TRUE(font);
    // The reference is taken before the new glyph exists. Baking in place means the pixel reads
    // below see the glyph through this same texture.
    const engine::Texture2D& atlas = *font->Atlas();
    std::uint64_t loaded = atlas.Version();
    // Asking for the atlas again without a new glyph must leave the version alone, or the texture
    // would be uploaded for nothing.
    EXPECT_EQ(font->Atlas()->Version(), loaded) << "nothing new, no upload";

    TextLayoutSettings settings{20, Rect(0, 0, 500, 100), HorizontalAlignment::Left,
                                VerticalAlignment::Top};
    // Laying out the text is what bakes the glyph; the version is expected to rise at the Atlas()
    // call that follows.
    std::vector<GlyphQuad> quads = engine::LayoutText(*font, "\xCE\xA9", settings);  // Omega
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_GT(font->Atlas()->Version(), loaded);
    int inked = 0;
    // Atlas coordinates run from 0 to 1, so they are multiplied by the atlas size to get pixels:
    // on an atlas 1000 pixels wide, 0.25 is column 250. The upper ends are exclusive.
    for (int y = int(quads[0].uvMin.y * Font::kAtlasSize); y < int(quads[0].uvMax.y * Font::kAtlasSize);
         ++y) {
        for (int x = int(quads[0].uvMin.x * Font::kAtlasSize);
             x < int(quads[0].uvMax.x * Font::kAtlasSize); ++x) {
            engine::Rgba pixel = atlas.GetPixel(x, y);
            // Colour stays white even where the glyph is absent; the coverage is in the alpha. The
            // sum of three ones is exact in floating point, so plain equality works.
            EXPECT_EQ(pixel.r + pixel.g + pixel.b, 3.0f);
            if (pixel.a > 0.5f) ++inked;
        }
    }
    // A low bound that an area left blank can't reach.
    EXPECT_GT(inked, 20);
    // Relies on no glyph being packed into the last column of row 0.
    EXPECT_EQ(atlas.GetPixel(Font::kAtlasSize - 1, 0), (engine::Rgba{1, 1, 1, 0}))
        << "unused atlas pixels are transparent white";
}

TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachBadByte) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // The first row has sequences of one, two, three and four bytes. In the others the number of
    // replacements equals the number of bad bytes. Plain bit arithmetic would turn the last three
    // into 0x2F, 0xD800 and 0x110000, so a decoder has to check the range of the result and not
    // just the shape of the bytes.
    const Case cases[] = {
        {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"A\u00E9\u20AC\U0001F600"},
        {"\x80Z", U"\uFFFDZ"},                              // stray continuation byte
        {"\xE2\x82", U"\uFFFD\uFFFD"},                      // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.expected);
}

TEST(TextDrawTest, TextDrawsTintedGlyphsFromTheAtlasInsideItsScreenRect) {
    testing_support::TestWorld world;
    // At this scale the 600 x 200 label covers 300 x 100 pixels, and the font size of 80 becomes
    // 40 pixels.
    world.Engine().GetScreen() = {540, 960};  // canvas scale 0.5
    engine::Text* text = AddLabel(world.Scene());
    engine::RectTransform& rect = *text->GetComponent<engine::RectTransform>();
    text->Value = "LEVEL 12";
    text->FontSize = 80;
    text->Color = {1, 0, 0, 0.5f};
    text->Horizontal = HorizontalAlignment::Center;
    text->Vertical = VerticalAlignment::Middle;
    world.Step();

    const auto& quads = world.Engine().GetSystem<engine::UiSystem>()->DrawList().quads;
    // Seven of the eight characters are visible. Stopping here on a wrong count also keeps front()
    // below valid.
    ASSERT_EQ(quads.size(), 7u);  // the blank draws nothing
    Rect screen = rect.ScreenRect();
    for (const engine::UiQuad& quad : quads) {
        // The text names no font, so it must draw from the shared default font, the same object
        // that DefaultFont() returns.
        EXPECT_EQ(quad.texture, DefaultFont().Atlas());
        // The tint travels with the quad. The pixel loop below checks that it was not written into
        // the atlas.
        EXPECT_EQ(quad.color, text->Color);
        EXPECT_TRUE(screen.Contains(quad.min) && screen.Contains(quad.max));
    }
    // The atlas holds white glyphs whose alpha is the coverage.
    const engine::UiQuad& first = quads.front();
    const engine::Texture2D& atlas = *first.texture;
    int inked = 0;
    int tinted = 0;
    // Walks the atlas area of the first glyph, the "L", turning coordinates from 0 to 1 into
    // pixels.
    for (int y = int(first.uvMin.y * atlas.Height()); y < int(first.uvMax.y * atlas.Height());
         ++y) {
        for (int x = int(first.uvMin.x * atlas.Width()); x < int(first.uvMax.x * atlas.Width());
             ++x) {
            engine::Rgba pixel = atlas.GetPixel(x, y);
            if (pixel.r + pixel.g + pixel.b != 3.0f) ++tinted;
            if (pixel.a > 0.5f) ++inked;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(tinted, 0);
}

// A text keeps its layout from frame to frame; whatever it was made from changes it. Each case
// changes one thing after a first frame and must then draw exactly what a text set up that way
// from the start draws.
TEST(TextDrawTest, ChangedTextDrawsLikeANewTextWithTheSameSettings) {
    // The change runs either on a text that has already drawn or on one that never has, so it may
    // rely only on the label and its rect.
    struct Case {
        const char* what;
        std::function<void(engine::Text&, engine::RectTransform&)> change;
    };
    // "SCORE 21" is as long as the starting "SCORE 12", so comparing lengths would miss it; "SCORE
    // 120" needs one more quad.
    const Case cases[] = {
        {"value", [](engine::Text& t, engine::RectTransform&) { t.Value = "SCORE 21"; }},
        {"longer value", [](engine::Text& t, engine::RectTransform&) { t.Value = "SCORE 120"; }},
        {"font size", [](engine::Text& t, engine::RectTransform&) { t.FontSize = 30; }},
        {"horizontal", [](engine::Text& t, engine::RectTransform&) {
             t.Horizontal = HorizontalAlignment::Right;
         }},
        {"vertical", [](engine::Text& t, engine::RectTransform&) {
             t.Vertical = VerticalAlignment::Bottom;
         }},
        {"font", [](engine::Text& t, engine::RectTransform&) {
             t.FontPath = "fonts/DejaVuSans-Bold.ttf";
         }},
        {"resized", [](engine::Text&, engine::RectTransform& r) { r.SizeDelta = {300, 90}; }},
        {"moved", [](engine::Text&, engine::RectTransform& r) {
             r.AnchoredPosition3D = {40, -70, 0};
         }},
        {"scaled", [](engine::Text&, engine::RectTransform& r) {
             r.SetLocalScale({-1.5f, 0.5f, 1});
         }},
    };
    // Builds a new world per call, so no layout carries over between cases. A `setUp` case is
    // applied before the first frame; a `changeFirst` case after it, followed by one more frame.
    auto draw = [](const Case* changeFirst, const Case* setUp) {
        testing_support::TestWorld world;
        // The font case names a path relative to the levels folder, so the files have to be in
        // place before the first frame draws.
        world.Engine().SetLevelFiles(
            std::make_shared<engine::DiskFileAccess>(testing_support::SourceDir() + "/levels"));
        engine::Text* text = AddLabel(world.Scene());
        engine::RectTransform& rect = *text->GetComponent<engine::RectTransform>();
        text->Value = "SCORE 12";
        text->FontSize = 60;
        text->Horizontal = HorizontalAlignment::Left;  // so that a narrower rect moves it
        text->Vertical = VerticalAlignment::Middle;
        if (setUp) setUp->change(*text, rect);
        world.Step();
        if (changeFirst) {
            changeFirst->change(*text, rect);
            world.Step();
        }
        std::vector<float> drawn;
        for (const engine::UiQuad& q : world.Engine().GetSystem<engine::UiSystem>()->DrawList().quads) {
            // Eight numbers per quad: its corners on the screen and in the atlas. Colour is left
            // out, so a case that changed just the colour would look unchanged here.
            drawn.insert(drawn.end(), {q.min.x, q.min.y, q.max.x, q.max.y, q.uvMin.x, q.uvMin.y,
                                       q.uvMax.x, q.uvMax.y});
        }
        return drawn;
    };
    const std::vector<float> unchanged = draw(nullptr, nullptr);
    ASSERT_FALSE(unchanged.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> changed = draw(&c, nullptr);
        // Proves that the case has a visible effect. Without it, a change ignored in both runs
        // would pass the comparison below.
        EXPECT_NE(changed, unchanged);
        EXPECT_EQ(changed, draw(nullptr, &c));
    }
}

// Font files a scene may name but that cannot be used: the text draws nothing, the problem is
// logged once per file however many frames draw, and the frame goes on.
TEST(TextDrawTest, UnusableFontLogsOnceAndDrawsNothing) {
    TempFolder levels;
    levels.Write("not_a_font.ttf", "this is not a TrueType file");
    levels.Write("empty.ttf", "");
    std::filesystem::create_directories(levels.Path() / "folder.ttf");
    // The link itself lies in the levels folder but its target does not, which makes it the
    // refused link of the list below.
    std::filesystem::create_symlink(testing_support::SourceDir() + "/levels/fonts/DejaVuSans.ttf",
                                    levels.Path() / "outside.ttf");
    // Font files are read through the levels folder: absolute paths and links out of it are
    // refused like any other asset.
    const std::string paths[] = {"NoSuchFont.ttf", "not_a_font.ttf", "empty.ttf", "folder.ttf",
                                 "outside.ttf",    "/etc/passwd",    "../x.ttf"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::vector<std::string> errors;
        // Installed before the world is made, so errors from the first load count too. The sink
        // refers to the local `errors`, so it must be reset before this pass of the loop ends.
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        testing_support::TestWorld world;
        world.Engine().SetLevelFiles(std::make_shared<engine::DiskFileAccess>(levels.Path()));
        engine::SceneObject* canvas = world.Scene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* text = ui_test::AddRect(world.Scene(), canvas, "Label", {})
                         .Owner()
                         .AddComponent<engine::Text>();
        text->Value = "Score";
        text->FontPath = path;
        // Three frames with one error expected: a text that tried its font again in each frame
        // would log three.
        world.Step(3);
        // Comes before the ASSERT below, which may leave the test early and would otherwise leave
        // a sink pointing at a destroyed vector.
        engine::Log::ResetSink();
        EXPECT_TRUE(world.Engine().GetSystem<engine::UiSystem>()->DrawList().quads.empty());
        ASSERT_EQ(errors.size(), 1u);
        // The message has to name the file, or a scene with several fonts gives no hint which one
        // is wrong.
        EXPECT_NE(errors[0].find(path), std::string::npos);
        EXPECT_EQ(text->GetFont(), nullptr);
    }
}

}  // namespace
