#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiFrame.h"

namespace engine {

/// Places a UI element inside its parent's rect.
///
/// - AnchorMin / AnchorMax mark, as fractions 0..1 of the parent's rect, the corners the
///   element's own corners hang from. Equal anchors pin the element to one point; spread
///   anchors stretch it with the parent.
/// - SizeDelta is what the element adds to the distance between its anchors: with equal
///   anchors it is simply the size.
/// - Pivot (0..1 of the element's own rect) is the point that AnchoredPosition3D places and
///   about which the local scale works.
/// - AnchoredPosition3D.x/y is the pivot's offset, in the parent's units, from the anchor
///   point (the point between the anchors weighted by the pivot). z is kept as given; it does
///   not move anything on screen.
///
/// The local scale is the owner object's local scale (x and y), so animating or setting the
/// object's scale resizes the element about its pivot, children included. The owner's local
/// position and rotation play no part in UI layout.
class RectTransform : public Component {
public:
    Vec3 AnchoredPosition3D;
    Vec2 SizeDelta{100.0f, 100.0f};
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};

    /// The rect in the element's own space: x = -Pivot.x * width, y = -Pivot.y * height.
    /// Walks up to the canvas to learn the parent's size.
    Rect GetRect() const;
    /// The rect for a parent rect of the given size.
    Rect RectIn(Vec2 parentSize) const;
    /// The frame (screen mapping and own rect) of this element, through its parents.
    UiFrame Frame() const { return FrameOf(Owner()); }
    /// This element's frame, laid out in `parent`, the frame of the parent element.
    UiFrame FrameIn(const UiFrame& parent) const;
    /// The rect on screen, in pixels.
    Rect ScreenRect() const { return Frame().ScreenRect(); }

    /// The pivot in screen pixels (z is AnchoredPosition3D.z).
    Vec3 Position() const;
    /// Moves the element so that its pivot lands on this screen point; z becomes
    /// AnchoredPosition3D.z. Does nothing when a parent's scale is zero on an axis.
    void SetPosition(Vec3 screenPoint);

    /// The owner object's local scale.
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);
};

}  // namespace engine
