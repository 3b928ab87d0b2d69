#pragma once

namespace game {

/// A pointer source that takes its positions from the mouse.
class IClick {
public:
    virtual ~IClick() = default;

    virtual void SetInitialMousePosition() = 0;
    virtual void SetHoldMousePosition() = 0;
    virtual void SetEndMousePosition() = 0;
};

}  // namespace game
