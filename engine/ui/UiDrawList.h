#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"

namespace engine {

class Texture2D;

/// One textured, tinted rectangle of the user interface, in screen pixels (origin at the
/// bottom-left). A null texture means a plain colored rectangle.
struct UiQuad {
    Vec2 min;               // bottom-left corner, pixels
    Vec2 max;               // top-right corner, pixels
    Vec2 uvMin{0.0f, 0.0f};  // texture coordinates at `min`
    Vec2 uvMax{1.0f, 1.0f};  // texture coordinates at `max`
    std::shared_ptr<Texture2D> texture;
    Rgba color = Rgba::White();
};

/// Everything the UI wants drawn this frame, back to front. Built by the engine's UI each
/// frame; the window backend draws it over the 3D scene with alpha blending.
struct UiDrawList {
    std::vector<UiQuad> quads;
};

/// The quads one UI element (an Image or a Text) drew last, kept by the element between
/// frames. `version` moves whenever the quads are made anew, so whoever copied them into a draw
/// list can tell whether its copy is still what the element draws.
struct KeptQuads {
    std::vector<UiQuad> quads;
    std::uint64_t version = 0;  // 0 until the first quads are made
};

}  // namespace engine
