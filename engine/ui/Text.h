#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Rgba.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAlignment.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class FileAccess;
class Font;

/// A text label drawn inside its object's rect (see RectTransform), one glyph quad per
/// visible character, tinted by Color.
///
/// Value is UTF-8; '\n' breaks lines and nothing wraps by itself. FontSize is the height from
/// ascent to descent in reference pixels. A font that cannot be loaded is logged once and the
/// text draws nothing.
///
/// The glyph layout is kept from one draw to the next and made again only when Value, FontSize,
/// the alignment, the font (FontPath, the default path or the levels folder) or the size of the
/// rect it is laid out in changes; moving or scaling the element reuses it. The screen quads of
/// the last draw are kept too, and drawn again as they are while the layout, the element's
/// frame on screen and Color stay the same.
class Text : public Component {
public:
    std::string Value;
    float FontSize = 36.0f;
    Rgba Color = Rgba::White();
    HorizontalAlignment Horizontal = HorizontalAlignment::Left;
    VerticalAlignment Vertical = VerticalAlignment::Top;
    /// A TrueType file, relative to the levels folder and read through it; empty for
    /// Font::DefaultPath().
    std::string FontPath;

    /// The font this text draws with, or nullptr when it cannot be loaded.
    std::shared_ptr<Font> GetFont() const;
    /// `value`: the text shown now, for the report.
    void WriteState(nlohmann::json& state) const override;
    /// This text's glyph quads laid out in `frame`'s rect, or nullptr when it draws nothing
    /// (empty Value, FontSize not above 0, no font). The quads stay valid while the text
    /// lives; the next call may change them.
    const KeptQuads* Quads(const UiFrame& frame) const;

private:
    /// The font last looked up and what it was looked up by.
    struct FontCache {
        std::shared_ptr<const FileAccess> files;
        std::string path;
        std::shared_ptr<Font> font;
    };
    /// The glyphs last laid out and every input they came from.
    struct LayoutCache {
        const Font* font = nullptr;
        std::string value;
        TextLayoutSettings settings;
        std::vector<GlyphQuad> glyphs;
        std::uint64_t version = 0;  // counts the layouts made
    };
    /// The screen quads last drawn and what they were made from.
    struct QuadCache {
        std::uint64_t layout = 0;  // LayoutCache::version; 0 before the first draw
        UiFrame frame;
        Rgba color;
        KeptQuads drawn;
    };
    /// GetFont without copying the pointer: the font looked up last, or again when its inputs
    /// changed.
    const std::shared_ptr<Font>& CurrentFont() const;
    /// FontPath, or the default font's path when it is empty.
    const std::string& FontPathOrDefault() const;
    /// True while the font kept in font_ is the one for the current level files and font path.
    bool KeptFontIsCurrent() const;
    /// True when every input of the last quads is as it was: font, Value, FontSize, the
    /// alignment, `frame` and Color. Quads then hands out the kept quads at once.
    bool DrawsAsLastTime(const UiFrame& frame) const;
    /// The glyphs of Value in `area`, laid out again only when an input differs from the last.
    const std::vector<GlyphQuad>& Glyphs(Font& font, const Rect& area) const;

    mutable FontCache font_;
    mutable LayoutCache layout_;
    mutable QuadCache quads_;
};

}  // namespace engine
