#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/behaviours/Point.h"

namespace game {

/// A trigger volume that hands the first entering `Point` (the car) to the fly-to destination
/// `GoTo` and stops the car's own driving: its rigid body turns kinematic and its sideways
/// and forward drive components are switched off (their input subscriptions stay). From then
/// on the fly-to chain carries the car along its set path. Later entries are ignored, even
/// after the first has left.
class ComeToThisStarter : public engine::Component {
public:
    engine::Ref<ObjectComeToThis> GoTo;

    void OnTriggerEnter(engine::Collider& other) override;
    void WriteState(nlohmann::json& state) const override;

    /// Sends the recorded point's object to `GoTo` (when set).
    void StartGoTo();
    /// Stops the recorded point's own movement.
    void DeactivatePhysicsMovements();

private:
    engine::Ref<Point> point;
};

}  // namespace game
