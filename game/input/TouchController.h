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
    void SetInitialTouchPosition() override;
    void SetHoldTouchPosition() override;
    void SetEndTouchPosition() override;

protected:
    void SubscribePositionHandlers() override;

private:
    using Store = void (ClickEventsController::*)(engine::Vec3);

    /// Passes touch 0's position as (x, y, 0) to `store`; nothing when no touch is down.
    void StoreFirstTouch(Store store);
};

}  // namespace game
