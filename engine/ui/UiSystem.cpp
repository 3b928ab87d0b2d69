#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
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
}

void UiSystem::SampleInput() {
    if (!engine_) return;
    if (const Input* input = engine_->GetSystem<Input>()) TrackPress(*input);
}

void UiSystem::TrackPress(const Input& input) {
    if (pressSource_ == PressSource::Mouse) {
        if (input.GetMouseButtonUp(0)) EndPress(input.MousePosition());
        return;
    }
    if (pressSource_ == PressSource::Touch) {
        const Touch* touch = FindFinger(input, pressFinger_);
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
    drawList_.quads.clear();
    if (!engine_) return;
    CanvasesInDrawOrder(engine_->GetScene(), canvases_);
    VisitUiTrees(canvases_, [&](SceneObject& object, const UiFrame& frame) {
        for (const auto& component : object.Components()) {
            if (!component->IsEnabled()) continue;
            if (const auto* image = CastComponent<Image>(component.get())) {
                image->AppendQuads(frame, drawList_);
            } else if (const auto* text = CastComponent<Text>(component.get())) {
                text->AppendQuads(frame, drawList_);
            }
        }
    });
}

}  // namespace engine
