/*
 * Switches the designer's lists of scene objects on or off. Each method hands one list and one
 * flag to Support::SetActivationOfObjects and keeps no state of its own, so the order of calls
 * decides the result for an object that sits in two lists.
 */
#include "game/gameflow/GameStatusManager.h"

#include "game/support/Support.h"

namespace game {

void GameStatusManager::DeactivateObjectsOnSceneStarted() {
    Support::SetActivationOfObjects(SceneObjectsToDeactivateOnSceneStarted, false);
}

// Runs after DeactivateObjectsOnSceneStarted, so an object in both set-up lists ends up active.
void GameStatusManager::ActivateObjectsOnSceneStarted() {
    Support::SetActivationOfObjects(SceneObjectsToActivateOnSceneStarted, true);
}

void GameStatusManager::DeactivateObjectsOnStart() {
    Support::SetActivationOfObjects(SceneObjectsToDeactivateOnStart, false);
}

void GameStatusManager::ActivateObjectsOnStart() {
    Support::SetActivationOfObjects(SceneObjectsToActivateOnStart, true);
}

void GameStatusManager::DeactivateObjectsOnEnd() {
    Support::SetActivationOfObjects(SceneObjectsToDeactivateOnEnd, false);
}

// Subscribed ahead of DeactivateObjectsOnEnd, so an object in both end lists ends up inactive.
void GameStatusManager::ActivateObjectsOnEnd() {
    Support::SetActivationOfObjects(SceneObjectsToActivateOnEnd, true);
}

void GameStatusManager::DeactivateObjectsOnWin() {
    Support::SetActivationOfObjects(SceneObjectsToDeactivateOnWin, false);
}

void GameStatusManager::ActivateObjectsOnWin() {
    Support::SetActivationOfObjects(SceneObjectsToActivateOnWin, true);
}

void GameStatusManager::DeactivateObjectsOnLose() {
    Support::SetActivationOfObjects(SceneObjectsToDeactivateOnLose, false);
}

void GameStatusManager::ActivateObjectsOnLose() {
    Support::SetActivationOfObjects(SceneObjectsToActivateOnLose, true);
}

}  // namespace game
