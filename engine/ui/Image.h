#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Rgba.h"

namespace engine {

class Texture2D;
struct UiDrawList;
struct UiFrame;

/// A rectangle filling its object's rect (see RectTransform): the Sprite tinted by Color, or
/// plain Color without a sprite.
///
/// FillAmount (clamped to 0..1) shows only the left part of the rect, and the same part of the
/// sprite, for progress bars: 0.25 draws the left quarter, 0 draws nothing.
class Image : public Component {
public:
    Rgba Color = Rgba::White();
    /// Scene files name a "textures" asset; null for a plain colored rectangle.
    std::shared_ptr<Texture2D> Sprite;
    float FillAmount = 1.0f;

    /// Appends this image's quad, laid out in `frame`'s rect, to `list`.
    void AppendQuads(const UiFrame& frame, UiDrawList& list) const;
};

}  // namespace engine
