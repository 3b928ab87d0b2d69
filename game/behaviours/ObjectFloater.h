#pragma once

#include "engine/core/Component.h"

namespace game {

/// Bobs its object up and down by `FloatSpeed` world units per physics step between two
/// heights `FloatDistance` apart. The range starts at the creation height and lies above it,
/// or below it when `IsGoingDown` is set at creation. The turn is decided after each move, so
/// the object may pass a limit by up to one step.
class ObjectFloater : public engine::Component {
public:
    // Settings.
    float FloatSpeed = 0.01f;
    float FloatDistance = 1.0f;
    /// The current direction; at creation it also places the range.
    bool IsGoingDown = false;

    void OnCreate() override;
    void OnPhysicsStep() override;

    void SetSpeed(float speed) { FloatSpeed = speed; }

    float BelowLimit() const { return belowLimit_; }
    float AboveLimit() const { return aboveLimit_; }

private:
    float belowLimit_ = 0.0f;
    float aboveLimit_ = 0.0f;
};

}  // namespace game
