#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiQuads.h"

namespace engine {

std::shared_ptr<Font> Text::GetFont() const { return CurrentFont(); }

const std::shared_ptr<Font>& Text::CurrentFont() const {
    const std::shared_ptr<const FileAccess>& files = GetEngine().SharedLevelFiles();
    const std::string& path = FontPath.empty() ? Font::DefaultPath() : FontPath;
    // Fonts are kept for the process under the folder's name for the path, so the same folder
    // object and path always give the same font. Holding the folder keeps its address unique.
    if (font_.files != files || font_.path != path) {
        font_.font = Font::Shared(*files, path);
        font_.files = files;
        font_.path = path;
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

const KeptQuads* Text::Quads(const UiFrame& frame) const {
    if (Value.empty() || !(FontSize > 0.0f)) return nullptr;
    Font* font = CurrentFont().get();
    if (!font) return nullptr;
    const std::vector<GlyphQuad>& glyphs = Glyphs(*font, frame.rect);
    const std::shared_ptr<Texture2D>& atlas = font->Atlas();  // after layout baked new glyphs
    // The atlas is the font's for its life, so the layout's version stands for it too.
    if (quads_.layout != layout_.version || !(quads_.frame == frame) || !(quads_.color == Color)) {
        quads_.drawn.quads.clear();
        for (const GlyphQuad& glyph : glyphs) {
            AppendQuad(quads_.drawn.quads, frame, glyph.rect, glyph.uvMin, glyph.uvMax, atlas,
                       Color);
        }
        ++quads_.drawn.version;
        quads_.layout = layout_.version;
        quads_.frame = frame;
        quads_.color = Color;
    }
    return &quads_.drawn;
}

}  // namespace engine
