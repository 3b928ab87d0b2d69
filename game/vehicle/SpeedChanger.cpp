/*
 * Pushes the zone's two speeds into the entering object's SpeedController; an object without one
 * keeps its speeds.
 */
#include "game/vehicle/SpeedChanger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/vehicle/SpeedController.h"

namespace game {

void SpeedChanger::OnTriggerEnter(engine::Collider& other) {
    if (SpeedController* controller = other.Owner().GetComponent<SpeedController>()) {
        controller->SetSpeed(NewSpeed, NewSpeedValue);
    }
}

}  // namespace game
