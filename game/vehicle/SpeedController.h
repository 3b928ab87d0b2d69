#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace game {

class ObjectComeToThis;
class ObjectStraightVelocityController;

/// On the object that drives through speed zones (the car): passes a zone's new speeds on to
/// the fly-to motion and the forward motion of its own object. Both are looked up at creation
/// and kept; either may be missing, and a missing one is skipped.
class SpeedController : public engine::Component {
public:
    /// The fly-to motion of this object, found at creation.
    engine::Ref<ObjectComeToThis> come;
    /// The forward motion of this object, found at creation.
    engine::Ref<ObjectStraightVelocityController> velocity;

    void OnCreate() override;

    /// `speed` becomes the fly-to motion's per-axis Speed, then `speedValue` the forward
    /// motion's Speed.
    void SetSpeed(engine::Vec3 speed, float speedValue);
};

}  // namespace game
