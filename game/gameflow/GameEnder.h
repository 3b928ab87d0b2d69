#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class Car;

/// The finish line: a trigger volume that, when the car enters, spins it, carries it to
/// EndPoint, sets the run won, completes the ending event, requests the end once more and then
/// removes itself, so it acts once.
class GameEnder : public engine::Component {
public:
    /// The car found on the last collider that entered; empty when that was not the car.
    engine::Ref<Car> car;
    engine::Ref<engine::SceneObject> EndPoint;
    float GoToEndPointTime = 0.0f;

    void OnTriggerEnter(engine::Collider& other) override;

    /// Moves the object carrying car.Rotator to EndPoint.
    void GoToEndPoint();
    /// Moves `carObject`'s world position to EndPoint's over GoToEndPointTime seconds; the end
    /// position is read once, now.
    void GoToEndPoint(engine::SceneObject& carObject);
};

}  // namespace game
