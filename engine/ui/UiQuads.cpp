/*
 * Maps a local rect to screen pixels and stores it as a quad, reusing old slots before growing the
 * vector.
 */
#include "engine/ui/UiQuads.h"

#include <utility>

namespace engine {

void PutQuad(std::vector<UiQuad>& quads, std::size_t& used, const UiFrame& frame,
             const Rect& local, Vec2 uvMin, Vec2 uvMax, const std::shared_ptr<Texture2D>& texture,
             Rgba color) {
    Rect onScreen = frame.ToScreen(local);
    // Written as negated comparisons so that a NaN size is dropped too.
    if (!(onScreen.width > 0.0f) || !(onScreen.height > 0.0f)) return;
    // ToScreen re-sorts the corners, so without the swap the mirroring would be lost.
    if (frame.scale.x < 0.0f) std::swap(uvMin.x, uvMax.x);
    if (frame.scale.y < 0.0f) std::swap(uvMin.y, uvMax.y);
    UiQuad& quad = used < quads.size() ? quads[used] : quads.emplace_back();
    ++used;
    quad.min = onScreen.Min();
    quad.max = onScreen.Max();
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.texture = texture;
    quad.color = color;
}

}  // namespace engine
