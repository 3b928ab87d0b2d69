#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/math/SameBits.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiQuads.h"

namespace engine {

std::shared_ptr<Font> Text::GetFont() const { return CurrentFont(); }

const std::string& Text::FontPathOrDefault() const {
    return FontPath.empty() ? Font::DefaultPath() : FontPath;
}

bool Text::KeptFontIsCurrent() const {
    return font_.files == GetEngine().SharedLevelFiles() && font_.path == FontPathOrDefault();
}

const std::shared_ptr<Font>& Text::CurrentFont() const {
    // Fonts are kept for the process under the folder's name for the path, so the same folder
    // object and path always give the same font. Holding the folder keeps its address unique.
    if (!KeptFontIsCurrent()) {
        const std::shared_ptr<const FileAccess>& files = GetEngine().SharedLevelFiles();
        font_.font = Font::Shared(*files, FontPathOrDefault());
        font_.files = files;
        font_.path = FontPathOrDefault();
    }
    return font_.font;
}

const std::vector<GlyphQuad>& Text::Glyphs(Font& font, const Rect& area) const {
    TextLayoutSettings settings;
    settings.fontSize = FontSize;
    settings.area = area;
    settings.horizontal = Horizontal;
    settings.vertical = Vertical;
    if (layout_.font != &font || layout_.value != Value || !(layout_.settings == settings)) {
        layout_.glyphs = LayoutText(font, Value, settings);
        layout_.font = &font;
        layout_.value = Value;
        layout_.settings = settings;
        ++layout_.version;
    }
    return layout_.glyphs;
}

void Text::WriteState(nlohmann::json& state) const { state["value"] = Value; }

bool Text::DrawsAsLastTime(const UiFrame& frame) const {
    // The last quads came from the current layout, so they were made from this layout's
    // font, value and settings, and the layout from the font now kept for font_'s inputs.
    // When all of those inputs hold the same bits as then, the full path below would make
    // exactly these quads again (when it would make them at all: a NaN makes it lay out and
    // draw anew every time, with the same result), so they are handed out as they are.
    if (quads_.layout == 0 || quads_.layout != layout_.version) return false;
    if (layout_.font != font_.font.get()) return false;
    const TextLayoutSettings& laidOut = layout_.settings;
    if (!SameBits(frame, quads_.frame) || !SameBits(Color, quads_.color) ||
        !SameBits(FontSize, laidOut.fontSize) || Horizontal != laidOut.horizontal ||
        Vertical != laidOut.vertical) {
        return false;
    }
    return layout_.value == Value && KeptFontIsCurrent();
}

const KeptQuads* Text::Quads(const UiFrame& frame) const {
    if (DrawsAsLastTime(frame)) {
        font_.font->Atlas();  // glyphs another text of this font baked meanwhile
        return &quads_.drawn;
    }
    if (Value.empty() || !(FontSize > 0.0f)) return nullptr;
    Font* font = CurrentFont().get();
    if (!font) return nullptr;
    const std::vector<GlyphQuad>& glyphs = Glyphs(*font, frame.rect);
    const std::shared_ptr<Texture2D>& atlas = font->Atlas();  // after layout baked new glyphs
    // The atlas is the font's for its life, so the layout's version stands for it too.
    if (quads_.layout != layout_.version || !(quads_.frame == frame) || !(quads_.color == Color)) {
        std::size_t used = 0;
        for (const GlyphQuad& glyph : glyphs) {
            PutQuad(quads_.drawn.quads, used, frame, glyph.rect, glyph.uvMin, glyph.uvMax, atlas,
                    Color);
        }
        quads_.drawn.quads.resize(used);
        ++quads_.drawn.version;
        quads_.layout = layout_.version;
        quads_.frame = frame;
        quads_.color = Color;
    }
    return &quads_.drawn;
}

}  // namespace engine
