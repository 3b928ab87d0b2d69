#pragma once

#include "engine/core/Signal.h"

namespace game {

/// The pointer events of a pointer hub: the signals others subscribe to, and its two polls.
///
/// The signals are reached through these accessors; subscribing and unsubscribing are the
/// Signal's own operations: `hub.GetOnClickDown().Subscribe(this, &Car::Steer)`.
class IClickEventsController {
public:
    virtual ~IClickEventsController() = default;

    virtual engine::Signal& GetOnClickDown() = 0;
    virtual engine::Signal& GetOnClickUp() = 0;
    virtual engine::Signal& GetOnClickHold() = 0;
    /// The mouse poll (left button).
    virtual void CheckClicks() = 0;
    /// The touch poll (first touch).
    virtual void CheckTouches() = 0;
};

}  // namespace game
