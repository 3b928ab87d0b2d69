#include "game/gameflow/Car.h"

#include "engine/core/SceneObject.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/gameflow/GameManager.h"

namespace game {

void Car::OnStart() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    // Set directly: OnMainCharacterSet is for bindings, not for the car itself.
    manager->Main = &Owner();
    OnDie.Subscribe(manager, &GameManager::EndGameInvoker);
}

void Car::Die() { OnDie.Raise(); }

void Car::StartRotating() {
    if (Rotator) Rotator->SetEnabled(true);
}

}  // namespace game
