#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Font;

/// One glyph of laid-out text: where it goes (in the text's own units) and which part of the
/// font atlas it shows.
struct GlyphQuad {
    Rect rect;
    Vec2 uvMin;
    Vec2 uvMax;
};

/// What to lay out and where.
struct TextLayoutSettings {
    float fontSize = 36.0f;  ///< ascent to descent, in the rect's units
    Rect area;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;

    bool operator==(const TextLayoutSettings& other) const = default;
};

/// Lays out UTF-8 `text` in `settings.area`: one line per '\n' (a "\r\n" counts as one break),
/// no automatic wrapping, so a line longer than the area runs past its sides as the alignment
/// pushes it. Lines are aligned one by one; the block of lines as a whole is aligned up and
/// down, measured from the first line's ascent to the last line's descent. Tabs advance like
/// a space; other control characters are skipped. Blanks produce no quad.
/// Bakes any glyph not yet in the font's atlas.
std::vector<GlyphQuad> LayoutText(Font& font, std::string_view text,
                                  const TextLayoutSettings& settings);

}  // namespace engine
