#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace game {

/// A speed zone: a trigger volume on the track (its object needs a trigger collider) that hands
/// new speeds to whatever enters it carrying a SpeedController on the entering collider's own
/// object. Acts on every entry, so a zone entered twice applies twice.
class SpeedChanger : public engine::Component {
public:
    /// New per-axis speeds for the fly-to motion.
    engine::Vec3 NewSpeed;
    /// New forward speed, world units per physics step.
    float NewSpeedValue = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
