/*
 * Feeds the hub's stored positions from the mouse. The OnClickUp handler must fill EndPosition
 * during the signal, because the hub checks for a swipe right after it.
 */
#include "game/input/ClickController.h"

#include "engine/input/Input.h"

namespace game {

void ClickController::SubscribePositionHandlers() {
    OnClickDown.Subscribe(this, &ClickController::SetInitialMousePosition);
    OnClickHold.Subscribe(this, &ClickController::SetHoldMousePosition);
    OnClickUp.Subscribe(this, &ClickController::SetEndMousePosition);
}

std::optional<engine::Vec2> ClickController::SourcePixel() const {
    engine::Input* input = GetInput();
    if (!input) return std::nullopt;
    return input->MousePosition();
}

}  // namespace game
