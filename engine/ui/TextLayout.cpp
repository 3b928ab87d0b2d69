/*
 * Turns UTF-8 text into positioned glyph quads: it decodes, splits into lines of glyph pointers,
 * finds the first baseline from the line count, then moves a pen along each line. y grows upwards,
 * so later lines have lower baselines. Font metrics are in baked pixels and are multiplied by one
 * scale to reach the units of the area.
 */
#include "engine/ui/TextLayout.h"

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

/// The glyphs of one line, control characters already dropped.
using Line = std::vector<const Font::Glyph*>;

std::vector<Line> SplitLines(Font& font, const std::u32string& codepoints) {
    // Starting with one line keeps the count at 1 or more, which `lineCount - 1` in FirstBaseline
    // relies on; a trailing '\n' adds an empty line that still takes up height.
    std::vector<Line> lines(1);
    for (char32_t codepoint : codepoints) {
        if (codepoint == U'\n') {
            lines.emplace_back();
        } else if (codepoint == U'\t') {
            lines.back().push_back(&font.GetGlyph(U' '));
        } else if (codepoint >= 0x20 && codepoint != 0x7F) {
            // The address is kept while later glyphs are fetched, so GetGlyph's references must
            // stay valid as the font bakes more.
            lines.back().push_back(&font.GetGlyph(codepoint));
        }
    }
    return lines;
}

/// Width in baked pixels, with kerning.
float LineWidth(const Font& font, const Line& line) {
    float width = 0.0f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) width += font.Kerning(*line[i - 1], *line[i]);
        width += line[i]->advance;
    }
    return width;
}

float FirstBaseline(const Font& font, const TextLayoutSettings& settings, float scale,
                    std::size_t lineCount) {
    // With scale 1, ascent 30, descent -10, line height 50 and two lines, the block is 40 + 50 =
    // 90 high; Middle around y = 0 puts the top at 45 and the first baseline at 15.
    float lineStep = font.LineHeight() * scale;
    float blockHeight =
        (font.Ascent() - font.Descent()) * scale + static_cast<float>(lineCount - 1) * lineStep;
    float top = settings.area.YMax();
    if (settings.vertical == VerticalAlignment::Middle) {
        top = settings.area.Center().y + blockHeight * 0.5f;
    } else if (settings.vertical == VerticalAlignment::Bottom) {
        top = settings.area.YMin() + blockHeight;
    }
    return top - font.Ascent() * scale;
}

float LineStart(const TextLayoutSettings& settings, float width) {
    switch (settings.horizontal) {
        case HorizontalAlignment::Center:
            return settings.area.Center().x - width * 0.5f;
        case HorizontalAlignment::Right:
            return settings.area.XMax() - width;
        case HorizontalAlignment::Left:
            break;
    }
    return settings.area.XMin();
}

}  // namespace

std::vector<GlyphQuad> LayoutText(Font& font, std::string_view text,
                                  const TextLayoutSettings& settings) {
    std::u32string codepoints = DecodeUtf8(text);
    std::erase(codepoints, U'\r');
    std::vector<Line> lines = SplitLines(font, codepoints);
    float scale = settings.fontSize / Font::kBakePixelHeight;
    float baseline = FirstBaseline(font, settings, scale, lines.size());

    std::vector<GlyphQuad> quads;
    for (const Line& line : lines) {
        // LineWidth adds the same kerning and advances as the loop below; if the two differed,
        // centered and right-aligned lines would be off.
        float pen = LineStart(settings, LineWidth(font, line) * scale);
        for (std::size_t i = 0; i < line.size(); ++i) {
            const Font::Glyph& glyph = *line[i];
            if (i > 0) pen += font.Kerning(*line[i - 1], glyph) * scale;
            if (glyph.visible) {
                Vec2 min{pen + glyph.boxMin.x * scale, baseline + glyph.boxMin.y * scale};
                Vec2 size = (glyph.boxMax - glyph.boxMin) * scale;
                quads.push_back({Rect(min.x, min.y, size.x, size.y), glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance * scale;
        }
        baseline -= font.LineHeight() * scale;
    }
    return quads;
}

}  // namespace engine
