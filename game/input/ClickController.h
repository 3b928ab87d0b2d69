#pragma once

#include "game/input/ClickEventsController.h"
#include "game/input/IClick.h"

namespace game {

/// The pointer hub that stores the mouse position (x, y, 0) instead of the touch's. It is still
/// driven by the hub's touch poll, so it only acts on a platform that reports a mouse position
/// along with the touches (the desktop window maps the mouse to the first touch).
/// Also an IClickPosition, through the hub.
class ClickController : public ClickEventsController, public IClick {
public:
    void SetInitialMousePosition() override { StoreSourcePosition(PositionSlot::Initial); }
    void SetHoldMousePosition() override { StoreSourcePosition(PositionSlot::Hold); }
    void SetEndMousePosition() override { StoreSourcePosition(PositionSlot::End); }

protected:
    void SubscribePositionHandlers() override;
    /// The mouse position; none when the engine has no input.
    std::optional<engine::Vec2> SourcePixel() const override;
};

}  // namespace game
