#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/support/Enums.h"

namespace game {

/// Caps one component of its object's rigid-body velocity every frame: a value on `LimitAxis`
/// at or above `LimitSpeed` becomes `LimitSpeed`; the other two stay. Only the positive
/// direction is capped. The body is looked up at creation; without one nothing happens.
class SpeedLimiter : public engine::Component {
public:
    /// The rigid body of this object, found at creation.
    engine::Ref<engine::Rigidbody> rigidbody;
    Enums::Axises LimitAxis = Enums::Axises::X;
    /// World units per second.
    float LimitSpeed = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace game
