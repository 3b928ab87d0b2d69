#pragma once

#include "engine/services/Haptics.h"

namespace engine {

/// Haptics for machines without a motor: does nothing, but counts the calls so tests and the
/// simulator can see that the game asked.
class DesktopHaptics : public Haptics {
public:
    void Cancel() override;

    /// How many times Cancel() has been called on this object.
    int CancelCount() const { return cancelCount_; }

private:
    int cancelCount_ = 0;
};

}  // namespace engine
