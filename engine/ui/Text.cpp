#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiQuads.h"

namespace engine {

std::shared_ptr<Font> Text::GetFont() const {
    return Font::Shared(GetEngine().LevelFiles(), FontPath.empty() ? Font::DefaultPath() : FontPath);
}

void Text::WriteState(nlohmann::json& state) const { state["value"] = Value; }

void Text::AppendQuads(const UiFrame& frame, UiDrawList& list) const {
    if (Value.empty() || !(FontSize > 0.0f)) return;
    std::shared_ptr<Font> font = GetFont();
    if (!font) return;
    TextLayoutSettings settings;
    settings.fontSize = FontSize;
    settings.area = frame.rect;
    settings.horizontal = Horizontal;
    settings.vertical = Vertical;
    std::vector<GlyphQuad> glyphs = LayoutText(*font, Value, settings);
    const std::shared_ptr<Texture2D>& atlas = font->Atlas();  // after layout baked new glyphs
    for (const GlyphQuad& glyph : glyphs) {
        AppendQuad(list, frame, glyph.rect, glyph.uvMin, glyph.uvMax, atlas, Color);
    }
}

}  // namespace engine
