#include "game/input/ClickController.h"

#include "engine/input/Input.h"

namespace game {

void ClickController::SubscribePositionHandlers() {
    OnClickDown.Subscribe(this, &ClickController::SetInitialMousePosition);
    OnClickHold.Subscribe(this, &ClickController::SetHoldMousePosition);
    OnClickUp.Subscribe(this, &ClickController::SetEndMousePosition);
}

void ClickController::StoreMouse(Store store) {
    engine::Input* input = GetInput();
    if (!input) return;
    engine::Vec2 pixel = input->MousePosition();
    (this->*store)({pixel.x, pixel.y, 0.0f});
}

void ClickController::SetInitialMousePosition() {
    StoreMouse(&ClickEventsController::SetInitialPosition);
}

void ClickController::SetHoldMousePosition() {
    StoreMouse(&ClickEventsController::SetHoldPosition);
}

void ClickController::SetEndMousePosition() {
    StoreMouse(&ClickEventsController::SetEndPosition);
}

}  // namespace game
