#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/ui/CanvasScaleMode.h"
#include "engine/ui/UiFrame.h"

namespace engine {

/// The root of a UI tree: every RectTransform below its object is laid out in the canvas's
/// reference pixels and drawn over the 3D scene.
///
/// The canvas covers the whole screen. Its own rect, in reference pixels, is the screen size
/// divided by the scale factor, with the origin at the screen centre (pivot 0.5, 0.5); so a
/// child anchored at (0, 0) sits at the bottom-left corner of the screen on any window.
/// A RectTransform on the canvas's own object is ignored for layout: the canvas drives it.
///
/// Only the outermost canvas of a branch counts: a Canvas below another one is ignored and
/// its subtree belongs to the outer tree.
///
/// Canvases are drawn by ascending SortOrder, equal orders in hierarchy order.
class Canvas : public Component {
public:
    /// The layout size the UI was designed for (a portrait phone by default).
    Vec2 ReferenceResolution{1080.0f, 1920.0f};
    CanvasScaleMode ScaleMode = CanvasScaleMode::Shrink;
    /// For MatchWidthOrHeight: 0 follows the width, 1 the height; clamped to 0..1.
    float MatchWidthOrHeight = 0.0f;
    /// For ConstantPixelSize: screen pixels per reference pixel.
    float ScaleFactor = 1.0f;
    /// Higher orders are drawn later (on top) and win clicks.
    int SortOrder = 0;

    /// Screen pixels per reference pixel on a screen of this size. Never zero or negative: a
    /// degenerate setting or screen falls back to 1, so layout never divides by zero.
    float ScaleFor(Vec2 screenSize) const;
    /// ScaleFor the engine's current screen.
    float CurrentScale() const;
    /// The canvas's frame on a screen of this size: origin at the screen centre.
    UiFrame RootFrame(Vec2 screenSize) const;
    /// RootFrame on the engine's current screen.
    UiFrame RootFrame() const;

    /// The engine's current screen size in pixels.
    Vec2 ScreenSize() const;
};

}  // namespace engine
