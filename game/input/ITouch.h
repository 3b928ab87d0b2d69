#pragma once

namespace game {

/// A pointer source that takes its positions from the first touch on the screen.
class ITouch {
public:
    virtual ~ITouch() = default;

    virtual void SetInitialTouchPosition() = 0;
    virtual void SetHoldTouchPosition() = 0;
    virtual void SetEndTouchPosition() = 0;
};

}  // namespace game
