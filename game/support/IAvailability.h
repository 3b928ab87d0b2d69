#pragma once

namespace game {

/// Components that act only while switched on.
class IAvailability {
public:
    virtual ~IAvailability() = default;
    virtual bool IsAvailable() const = 0;
    virtual void SetIsAvailableTrue() = 0;
    virtual void SetIsAvailableFalse() = 0;
};

}  // namespace game
