#include "game/gameflow/Obstacle.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/gameflow/Car.h"

namespace game {

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    Car* car = other.Owner().GetComponent<Car>();
    if (!car) return;
    car->Die();
    GetScene().Destroy(*this);
}

}  // namespace game
