#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Rgba.h"
#include "engine/ui/TextAlignment.h"

namespace engine {

class Font;
struct UiDrawList;
struct UiFrame;

/// A text label drawn inside its object's rect (see RectTransform), one glyph quad per
/// visible character, tinted by Color.
///
/// Value is UTF-8; '\n' breaks lines and nothing wraps by itself. FontSize is the height from
/// ascent to descent in reference pixels. A font that cannot be loaded is logged once and the
/// text draws nothing.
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
    /// Appends this text's glyph quads, laid out in `frame`'s rect, to `list`.
    void AppendQuads(const UiFrame& frame, UiDrawList& list) const;
};

}  // namespace engine
