/*
 * Tracks one pointer press for buttons and keeps the list of UI quads up to date. SampleInput
 * feeds the press: the button under its start is remembered and clicked if the release is inside
 * it. AfterLateFrame rebuilds the list from cached data: canvas roots, a flat depth-first walk of
 * objects, and the drawables found on it. The walk is remade when the scene, its structure stamp
 * or the canvas order changes; otherwise it is reused, and unchanged quads can stay where they
 * are.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

const Touch* FindFinger(const Input& input, int fingerId) {
    for (const Touch& touch : input.Touches()) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

}  // namespace

void UiSystem::SceneUnloading(Scene&) {
    pressSource_ = PressSource::None;
    pressed_ = nullptr;
    drawList_.quads.clear();
    listIsPlaced_ = false;
    // The walk still holds pointers into the old scene; clearing these two makes the next rebuild
    // refill it and the roots before use, even if a new scene has the same address and stamp.
    walkScene_ = nullptr;
    rootsScene_ = nullptr;
}

void UiSystem::SampleInput() {
    if (!engine_) return;
    if (const Input* input = engine_->GetSystem<Input>()) TrackPress(*input);
}

void UiSystem::TrackPress(const Input& input) {
    // A held press listens only to the source that began it, so a second finger or the mouse
    // cannot end or replace a touch.
    if (pressSource_ == PressSource::Mouse) {
        if (input.GetMouseButtonUp(0)) EndPress(input.MousePosition());
        return;
    }
    if (pressSource_ == PressSource::Touch) {
        const Touch* touch = FindFinger(input, pressFinger_);
        // A finger that vanished or was canceled drops the press without a click.
        if (!touch || touch->phase == TouchPhase::Canceled) {
            pressSource_ = PressSource::None;
            pressed_ = nullptr;
        } else if (touch->phase == TouchPhase::Ended) {
            EndPress(touch->position);
        }
        return;
    }
    if (input.GetMouseButtonDown(0)) {
        BeginPress(PressSource::Mouse, 0, input.MousePosition());
    } else if (input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began) {
        BeginPress(PressSource::Touch, input.GetTouch(0).fingerId, input.GetTouch(0).position);
    }
}

void UiSystem::BeginPress(PressSource source, int fingerId, Vec2 point) {
    pressSource_ = source;
    pressFinger_ = fingerId;
    pressed_ = ButtonAt(point);  // a press that starts off every button still holds the pointer
}

void UiSystem::EndPress(Vec2 point) {
    Button* button = pressed_.Get();
    // Cleared before Click, so that whatever the click sets off finds no press held.
    pressSource_ = PressSource::None;
    pressed_ = nullptr;
    if (!button || !button->IsInteractive()) return;
    const auto* rect = button->GetComponent<RectTransform>();
    if (rect && rect->ScreenRect().Contains(point)) button->Click();
}

Button* UiSystem::ButtonAt(Vec2 screenPoint) const {
    if (!engine_) return nullptr;
    Button* topmost = nullptr;
    VisitUiTrees(engine_->GetScene(), [&](SceneObject& object, const UiFrame& frame) {
        if (!object.GetComponent<RectTransform>()) return;
        for (Button* button : object.GetComponents<Button>()) {
            if (button->IsInteractive() && frame.ScreenRect().Contains(screenPoint)) {
                // Later matches overwrite earlier ones, so the result is the topmost button as
                // long as trees are visited back to front.
                topmost = button;
            }
        }
    });
    return topmost;
}

void UiSystem::AfterLateFrame(float) {
    RebuildDrawList();
}

void UiSystem::RebuildDrawList() {
    if (!engine_) {
        drawList_.quads.clear();
        listIsPlaced_ = false;
        return;
    }
    const Scene& scene = engine_->GetScene();
    if (rootsScene_ != &scene || rootsStamp_ != scene.StructureStamp()) {
        CanvasRoots(scene, canvasRoots_);
        rootsScene_ = &scene;
        rootsStamp_ = scene.StructureStamp();
    }
    CanvasesInDrawOrder(scene, canvasRoots_, canvases_);
    // BuildWalk resets listIsPlaced_, so it must run before the two lines that read the flag.
    if (!WalkIsCurrent(scene)) BuildWalk(scene);
    if (!listIsPlaced_) drawList_.quads.clear();
    QuadCursor cursor{0, listIsPlaced_};
    // The frames in walk order: a parent's is always made before its children's.
    frames_.resize(walk_.size());
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        const WalkEntry& entry = walk_[i];
        if (entry.canvas) {
            frames_[i] = entry.canvas->RootFrame();
        } else if (entry.rect) {
            frames_[i] = entry.rect->FrameIn(frames_[entry.parent]);
        } else {
            frames_[i] = frames_[entry.parent];
        }
        for (std::uint32_t d = 0; d < entry.drawableCount; ++d) {
            Drawable& drawable = drawables_[entry.firstDrawable + d];
            const KeptQuads* quads = nullptr;
            // Checked on each rebuild, since the walk records disabled drawables too; no quads
            // means a count of 0.
            if (drawable.component->IsEnabled()) {
                quads = drawable.image ? &drawable.image->Quads(frames_[i])
                                       : drawable.text->Quads(frames_[i]);
            }
            Place(drawable, quads, cursor);
        }
    }
    drawList_.quads.erase(drawList_.quads.begin() + static_cast<std::ptrdiff_t>(cursor.next),
                          drawList_.quads.end());
    listIsPlaced_ = true;
}

void UiSystem::Place(Drawable& drawable, const KeptQuads* quads, QuadCursor& cursor) {
    // Say three drawables had 4, 2 and 3 quads and the second now has 5: the first stays, the list
    // is cut at index 4, and the second and third are appended, 12 in all.
    std::size_t count = quads ? quads->quads.size() : 0;
    std::uint64_t version = quads ? quads->version : 0;
    if (cursor.inPlace && drawable.placedCount == count) {
        // Still where the last rebuild put them: copied over only when the element made new ones.
        if (drawable.placedVersion != version && count != 0) {
            std::copy(quads->quads.begin(), quads->quads.end(),
                      drawList_.quads.begin() + static_cast<std::ptrdiff_t>(cursor.next));
        }
    } else {
        PlaceAfresh(quads, cursor);
    }
    drawable.placedVersion = version;
    drawable.placedCount = count;
    cursor.next += count;
}

void UiSystem::PlaceAfresh(const KeptQuads* quads, QuadCursor& cursor) {
    // From the first element with another count on, the rest of the list is made afresh.
    std::vector<UiQuad>& list = drawList_.quads;
    // Cut once; from then on the list ends at cursor.next, so appending lands in the right place.
    if (cursor.inPlace) list.erase(list.begin() + static_cast<std::ptrdiff_t>(cursor.next), list.end());
    cursor.inPlace = false;
    if (quads) list.insert(list.end(), quads->quads.begin(), quads->quads.end());
}

// Canvas order is compared as well, because it is worked out anew on each rebuild, outside the
// stamp check.
bool UiSystem::WalkIsCurrent(const Scene& scene) const {
    // The stamp covers every change of parents, children, activity and components.
    return walkScene_ == &scene && walkStamp_ == scene.StructureStamp() &&
           walkCanvases_ == canvases_;
}

void UiSystem::BuildWalk(const Scene& scene) {
    walk_.clear();
    drawables_.clear();
    // A canvas takes its frame from RootFrame, so the parent index 0 is a filler that goes unread.
    for (Canvas* canvas : canvases_) AddToWalk(canvas->Owner(), canvas, 0);
    walkCanvases_ = canvases_;
    walkScene_ = &scene;
    walkStamp_ = scene.StructureStamp();
    listIsPlaced_ = false;  // the new drawables have placed nothing yet
}

void UiSystem::AddToWalk(SceneObject& object, Canvas* canvas, std::uint32_t parent) {
    // Depth-first with the object's own drawables first, so children draw over their parent. The
    // index is taken before the entry is added and handed to the children as `parent`.
    auto self = static_cast<std::uint32_t>(walk_.size());
    WalkEntry& entry = walk_.emplace_back();
    entry.object = &object;
    // A canvas's own RectTransform is ignored, as in FrameOf.
    entry.rect = canvas ? nullptr : object.GetComponent<RectTransform>();
    entry.canvas = canvas;
    entry.parent = parent;
    entry.firstDrawable = static_cast<std::uint32_t>(drawables_.size());
    for (const auto& component : object.Components()) {
        if (const auto* image = CastComponent<Image>(component.get())) {
            drawables_.push_back({component.get(), image, nullptr});
        } else if (const auto* text = CastComponent<Text>(component.get())) {
            drawables_.push_back({component.get(), nullptr, text});
        }
    }
    entry.drawableCount = static_cast<std::uint32_t>(drawables_.size()) - entry.firstDrawable;
    // `entry` is not used below: adding the children may move the vector.
    for (SceneObject* child : object.Children()) {
        // An inactive child leaves out its whole subtree.
        if (child->ActiveInHierarchy()) AddToWalk(*child, nullptr, self);
    }
}

}  // namespace engine
