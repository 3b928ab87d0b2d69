/*
 * Rebuilds an image's kept quad and records the inputs it was made from, for the next comparison.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiQuads.h"

namespace engine {

const KeptQuads& Image::MakeQuads(const UiFrame& frame) const {
    drawnFrom_ = {frame, Color, Sprite.get(), FillAmount};
    // Raised even when nothing is drawn, since version 0 means no quads were ever made.
    ++kept_.version;
    kept_.quads.clear();
    float fill = std::clamp(FillAmount, 0.0f, 1.0f);  // NaN clamps to NaN: drawn as empty
    if (!(fill > 0.0f)) return kept_;
    Rect shown = frame.rect;
    shown.width *= fill;
    // The texture range shrinks with the rect, so the sprite is cut off, not squeezed.
    AppendQuad(kept_.quads, frame, shown, {0.0f, 0.0f}, {fill, 1.0f}, Sprite, Color);
    return kept_;
}

}  // namespace engine
