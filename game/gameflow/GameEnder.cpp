#include "game/gameflow/GameEnder.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/gameflow/Car.h"
#include "game/gameflow/GameManager.h"

namespace game {

void GameEnder::OnTriggerEnter(engine::Collider& other) {
    // Acts once: removal waits for the end of the frame, and a car may bring more colliders.
    if (IsDestroyPending()) return;
    car = other.Owner().GetComponent<Car>();
    if (!car) return;
    car->StartRotating();
    GoToEndPoint();
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->IsGameWon = true;
        manager->OnGameWinSet.Raise();
        manager->OnGameEndingEventCompleted.Raise();
        manager->EndGameInvoker();
    }
    GetScene().Destroy(*this);
}

void GameEnder::GoToEndPoint() {
    // A car without a rotator is carried as a whole: the rotator's object is normally the car.
    if (!car) return;
    engine::SceneObject& carried = car->Rotator ? car->Rotator->Owner() : car->Owner();
    GoToEndPoint(carried);
}

void GameEnder::GoToEndPoint(engine::SceneObject& carObject) {
    if (!EndPoint) return;
    if (auto* tweens = GetEngine().GetSystem<engine::Tweens>()) {
        tweens->MoveTo(carObject, EndPoint->Position(), GoToEndPointTime);
    }
}

}  // namespace game
