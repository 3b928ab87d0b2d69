/*
 * Overwrites the speeds of two motions on the same object through references taken at creation, so
 * a motion component added later is not picked up.
 */
#include "game/vehicle/SpeedController.h"

#include "engine/core/SceneObject.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/vehicle/ObjectStraightVelocityController.h"

namespace game {

void SpeedController::OnCreate() {
    come = GetComponent<ObjectComeToThis>();
    velocity = GetComponent<ObjectStraightVelocityController>();
}

void SpeedController::SetSpeed(engine::Vec3 speed, float speedValue) {
    if (ObjectComeToThis* flyTo = come.Get()) flyTo->Speed = speed;
    if (ObjectStraightVelocityController* forward = velocity.Get()) forward->Speed = speedValue;
}

}  // namespace game
