#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Rgba.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Texture2D;

/// A rectangle filling its object's rect (see RectTransform): the Sprite tinted by Color, or
/// plain Color without a sprite.
///
/// FillAmount (clamped to 0..1) shows only the left part of the rect, and the same part of the
/// sprite, for progress bars: 0.25 draws the left quarter, 0 draws nothing.
///
/// The quad of the last draw is kept and handed out again while the frame on screen, Color,
/// Sprite and FillAmount are the same bit for bit.
class Image : public Component {
public:
    Rgba Color = Rgba::White();
    /// Scene files name a "textures" asset; null for a plain colored rectangle.
    std::shared_ptr<Texture2D> Sprite;
    float FillAmount = 1.0f;

    /// This image's quads (one, or none when nothing shows) laid out in `frame`'s rect. The
    /// reference stays valid while the image lives; the next call may change what it holds.
    const KeptQuads& Quads(const UiFrame& frame) const;

private:
    /// What the kept quads were made from.
    struct DrawnFrom {
        UiFrame frame;
        Rgba color;
        const Texture2D* sprite = nullptr;
        float fillAmount = 0.0f;
    };

    mutable DrawnFrom drawnFrom_;
    mutable KeptQuads kept_;
};

}  // namespace engine
