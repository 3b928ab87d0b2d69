/*
 * Works out a canvas's scale from the screen size and its settings, then builds the root frame for
 * layout from that scale.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {
namespace {

bool IsUsableScale(float scale) {
    return std::isfinite(scale) && scale > 0.0f;
}

}  // namespace

float Canvas::ScaleFor(Vec2 screenSize) const {
    float scale = 1.0f;
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) {
        scale = ScaleFactor;
    } else {
        float byWidth = screenSize.x / ReferenceResolution.x;
        float byHeight = screenSize.y / ReferenceResolution.y;
        if (ScaleMode == CanvasScaleMode::Shrink) {
            scale = std::min(byWidth, byHeight);
        } else {
            float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
            // Averaging logarithms blends the ratios geometrically: ratios 2 and 1 at match 0.5
            // give about 1.41, not 1.5.
            scale = std::exp2((1.0f - match) * std::log2(byWidth) + match * std::log2(byHeight));
        }
    }
    // A zero reference size or screen yields zero, infinity or NaN, and all of them end here as 1.
    return IsUsableScale(scale) ? scale : 1.0f;
}

float Canvas::CurrentScale() const {
    return ScaleFor(ScreenSize());
}

UiFrame Canvas::RootFrame(Vec2 screenSize) const {
    float scale = ScaleFor(screenSize);
    Vec2 size = screenSize / scale;
    UiFrame frame;
    frame.origin = screenSize * 0.5f;
    frame.scale = {scale, scale};
    // At scale 0.5 a 540 x 960 screen gives a 1080 x 1920 rect starting at (-540, -960).
    frame.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    return frame;
}

UiFrame Canvas::RootFrame() const {
    return RootFrame(ScreenSize());
}

Vec2 Canvas::ScreenSize() const {
    const Screen& screen = GetEngine().GetScreen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

}  // namespace engine
