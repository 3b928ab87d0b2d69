#pragma once

#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

/// Where one UI element sits on screen: the mapping from its own space to screen pixels
/// (screen = origin + scale * local, per axis) and its rect in its own space.
///
/// The local origin is the element's pivot. Rotations are not part of UI layout: a UI element
/// always stays axis-aligned.
struct UiFrame {
    /// Screen pixels (origin bottom-left) of the element's pivot.
    Vec2 origin;
    /// Screen pixels per local unit: the canvas scale times every local scale on the way.
    Vec2 scale{1.0f, 1.0f};
    /// The element's rect in its own space.
    Rect rect;

    Vec2 ToScreen(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
    /// A local rect on screen; a negative scale mirrors, so the result is re-sorted.
    Rect ToScreen(const Rect& local) const {
        return Rect::FromCorners(ToScreen(local.Min()), ToScreen(local.Max()));
    }
    /// The element's own rect on screen.
    Rect ScreenRect() const { return ToScreen(rect); }

    /// Exact equality (a NaN anywhere never equals).
    bool operator==(const UiFrame& other) const = default;
};

/// The frame of `object` in its UI tree, computed through its parents up to the outermost
/// Canvas above it (or on it):
/// - the canvas's object gets the canvas's root frame;
/// - an object with a RectTransform is laid out in its parent's frame;
/// - an object without one is transparent: it shares its parent's frame.
/// With no canvas above, the tree hangs off a 0 x 0 rect at the screen's bottom-left corner at
/// scale 1.
UiFrame FrameOf(const SceneObject& object);

}  // namespace engine
