/*
 * Steps the object toward its guide on each physics step. Two gates must both be open: the
 * component's own flag, closed by a pause or an end request, and the game state read from the
 * manager.
 */
#include "game/vehicle/ObjectStraightVelocityController.h"

#include "game/gameflow/GameManager.h"
#include "game/support/Support.h"

namespace game {

namespace {

// Scheduling, looking up and cancelling the timed resume all go by this one name.
constexpr const char* kResumeOperation = "SetIsAvailableTrue";

// A missing manager counts as a run that has not started, so the object stands.
bool CanGameGo() {
    GameManager* manager = GameManager::Instance.Get();
    return manager && manager->IsGameStarted && !manager->IsGameEnded &&
           !manager->IsGameEndingEventStarted;
}

}  // namespace

void ObjectStraightVelocityController::OnStart() {
    SetIsAvailableTrue();
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->OnGameEndedInvoked.Subscribe(
            this, &ObjectStraightVelocityController::SetIsAvailableFalse);
    }
}

void ObjectStraightVelocityController::OnPhysicsStep() {
    if (!isAvailable_ || !CanGameGo()) return;
    Owner().SetPosition(Owner().Position() + Direction() * Speed);
}

void ObjectStraightVelocityController::SetAvailableFalseForATime(float time) {
    // An older timer would cut the new pause short: after a 2 second pause at 0 and a 3 second one
    // at 1, motion would resume at 2 instead of 4.
    if (IsInvoking(kResumeOperation)) CancelInvoke(kResumeOperation);
    SetIsAvailableFalse();
    Invoke(kResumeOperation, time);
}

engine::Vec3 ObjectStraightVelocityController::Direction() const {
    engine::SceneObject* guide = Through.Get();
    if (!guide) return engine::Vec3::Zero();
    return Support::GetMovementDirectionForPoints(Owner().Position(), guide->Position());
}

}  // namespace game
