#pragma once

#include "game/input/ClickEventsController.h"
#include "game/input/ITouch.h"

namespace game {

/// The pointer hub that stores the first touch's screen position (x, y, 0): at touch-down as
/// the initial (and hold) position, while held as the hold position, at release as the end
/// position. Its handlers are subscribed before the first frame, after the hub's own.
class TouchController : public ClickEventsController, public ITouch {
public:
    /// Each does nothing while no touch is on the screen.
    void SetInitialTouchPosition() override { StoreSourcePosition(PositionSlot::Initial); }
    void SetHoldTouchPosition() override { StoreSourcePosition(PositionSlot::Hold); }
    void SetEndTouchPosition() override { StoreSourcePosition(PositionSlot::End); }

protected:
    void SubscribePositionHandlers() override;
    /// Touch 0's position; none while no touch is down.
    std::optional<engine::Vec2> SourcePixel() const override;
};

}  // namespace game
