#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture2D.h"
#include "engine/ui/UiQuads.h"

namespace engine {

void Image::AppendQuads(const UiFrame& frame, UiDrawList& list) const {
    float fill = std::clamp(FillAmount, 0.0f, 1.0f);  // NaN clamps to NaN: drawn as empty
    if (!(fill > 0.0f)) return;
    Rect shown = frame.rect;
    shown.width *= fill;
    AppendQuad(list, frame, shown, {0.0f, 0.0f}, {fill, 1.0f}, Sprite, Color);
}

}  // namespace engine
