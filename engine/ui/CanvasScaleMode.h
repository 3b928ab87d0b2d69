#pragma once

namespace engine {

/// How a Canvas turns reference pixels into screen pixels.
enum class CanvasScaleMode {
    /// scale = min(screenW / refW, screenH / refH): the whole reference layout stays on
    /// screen, with spare room on the longer side.
    Shrink,
    /// Blend between matching the width (Match 0) and the height (Match 1), geometrically,
    /// so that Match 0.5 gives the same scale for a screen twice as wide as for one twice as
    /// tall.
    MatchWidthOrHeight,
    /// scale = ScaleFactor whatever the screen size.
    ConstantPixelSize,
};

}  // namespace engine
