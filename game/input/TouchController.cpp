#include "game/input/TouchController.h"

#include "engine/input/Input.h"

namespace game {

void TouchController::SubscribePositionHandlers() {
    OnClickDown.Subscribe(this, &TouchController::SetInitialTouchPosition);
    OnClickHold.Subscribe(this, &TouchController::SetHoldTouchPosition);
    OnClickUp.Subscribe(this, &TouchController::SetEndTouchPosition);
}

void TouchController::StoreFirstTouch(Store store) {
    engine::Input* input = GetInput();
    if (!input || input->TouchCount() < 1) return;
    engine::Vec2 pixel = input->GetTouch(0).position;
    (this->*store)({pixel.x, pixel.y, 0.0f});
}

void TouchController::SetInitialTouchPosition() {
    StoreFirstTouch(&ClickEventsController::SetInitialPosition);
}

void TouchController::SetHoldTouchPosition() {
    StoreFirstTouch(&ClickEventsController::SetHoldPosition);
}

void TouchController::SetEndTouchPosition() {
    StoreFirstTouch(&ClickEventsController::SetEndPosition);
}

}  // namespace game
