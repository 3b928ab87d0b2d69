/*
 * Turns anchors, pivot, offset and size into a rect and a screen mapping. FrameIn does one step,
 * from a parent's frame to this element's; the getters go through Frame, which works down the
 * chain of parents on each call, so an edited field shows at once.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Vec2 Lerp(Vec2 from, Vec2 to, Vec2 t) {
    return {from.x + (to.x - from.x) * t.x, from.y + (to.y - from.y) * t.y};
}

Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

Rect RectTransform::GetRect() const {
    return Frame().rect;
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
    // Anchors 0 and 1 in a parent 200 wide with SizeDelta -20 give a width of 180; with pivot 0.5
    // the rect starts at -90.
    Vec2 size = Times(AnchorMax - AnchorMin, parentSize) + SizeDelta;
    return Rect(-Pivot.x * size.x, -Pivot.y * size.y, size.x, size.y);
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
    Vec2 anchorPoint =
        parent.rect.Min() + Times(Lerp(AnchorMin, AnchorMax, Pivot), parent.rect.Size());
    Vec2 pivotInParent = anchorPoint + Vec2(AnchoredPosition3D.x, AnchoredPosition3D.y);
    Vec3 scale = LocalScale();
    UiFrame frame;
    frame.origin = parent.ToScreen(pivotInParent);
    frame.scale = Times(parent.scale, {scale.x, scale.y});
    frame.rect = RectIn(parent.rect.Size());
    return frame;
}

Vec3 RectTransform::Position() const {
    Vec2 origin = Frame().origin;
    return {origin.x, origin.y, AnchoredPosition3D.z};
}

void RectTransform::SetPosition(Vec3 screenPoint) {
    const SceneObject* parent = Owner().Parent();
    Vec2 parentScale = parent ? FrameOf(*parent).scale : Vec2(1.0f, 1.0f);
    if (parentScale.x == 0.0f || parentScale.y == 0.0f) return;
    // This distance is in pixels, the field in parent units: under a parent scale of 2, moving 10
    // pixels adds 5.
    Vec2 offset = Vec2(screenPoint.x, screenPoint.y) - Frame().origin;
    AnchoredPosition3D.x += offset.x / parentScale.x;
    AnchoredPosition3D.y += offset.y / parentScale.y;
}

Vec3 RectTransform::LocalScale() const {
    return Owner().LocalScale();
}

void RectTransform::SetLocalScale(Vec3 scale) {
    Owner().SetLocalScale(scale);
}

}  // namespace engine
