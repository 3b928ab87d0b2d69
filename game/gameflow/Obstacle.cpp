#include "game/gameflow/Obstacle.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/gameflow/Car.h"

namespace game {

void Obstacle::OnTriggerEnter(engine::Collider& other) {
    // Acts once: removal waits for the end of the frame, and a car may bring more colliders.
    if (IsDestroyPending()) return;
    Car* car = other.Owner().GetComponent<Car>();
    if (!car) return;
    car->Die();
    GetScene().Destroy(*this);
}

}  // namespace game
