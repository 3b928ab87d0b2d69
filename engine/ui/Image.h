#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Rgba.h"
#include "engine/math/SameBits.h"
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
    const KeptQuads& Quads(const UiFrame& frame) const {
        return DrawsAsLastTime(frame) ? kept_ : MakeQuads(frame);
    }

private:
    /// What the kept quads were made from.
    struct DrawnFrom {
        UiFrame frame;
        Rgba color;
        const Texture2D* sprite = nullptr;
        float fillAmount = 0.0f;
    };

    /// True when the kept quads were made from exactly this frame, Color, Sprite and
    /// FillAmount. Inline: the draw list asks it of every image every frame.
    bool DrawsAsLastTime(const UiFrame& frame) const {
        // The sprite is compared by address: while a quad holds it, no other texture can take
        // it. Without a quad the sprite plays no part in what is drawn.
        return kept_.version != 0 && SameBits(drawnFrom_.frame, frame) &&
               SameBits(drawnFrom_.color, Color) && drawnFrom_.sprite == Sprite.get() &&
               SameBits(drawnFrom_.fillAmount, FillAmount);
    }
    /// Makes the quads again from the current settings.
    const KeptQuads& MakeQuads(const UiFrame& frame) const;

    mutable DrawnFrom drawnFrom_;
    mutable KeptQuads kept_;
};

}  // namespace engine
