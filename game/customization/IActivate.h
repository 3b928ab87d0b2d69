#pragma once

namespace game {

/// Things that can be switched on and off; off when created.
class IActivate {
public:
    virtual ~IActivate() = default;
    virtual bool IsActivated() const = 0;
    virtual void SetIsActivatedTrue() = 0;
    virtual void SetIsActivatedFalse() = 0;
};

}  // namespace game
