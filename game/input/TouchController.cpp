/*
 * Binds the hub's press, hold and release signals to the three touch handlers and supplies the
 * pixel they store.
 */
#include "game/input/TouchController.h"

#include "engine/input/Input.h"

namespace game {

void TouchController::SubscribePositionHandlers() {
    OnClickDown.Subscribe(this, &TouchController::SetInitialTouchPosition);
    OnClickHold.Subscribe(this, &TouchController::SetHoldTouchPosition);
    OnClickUp.Subscribe(this, &TouchController::SetEndTouchPosition);
}

std::optional<engine::Vec2> TouchController::SourcePixel() const {
    engine::Input* input = GetInput();
    // The count is tested before GetTouch(0), which needs a touch to exist.
    if (!input || input->TouchCount() < 1) return std::nullopt;
    return input->GetTouch(0).position;
}

}  // namespace game
