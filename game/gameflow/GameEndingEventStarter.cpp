/*
 * Turns a trigger contact into a win and an ending event, raising OnGameWinSet first so its
 * handlers run before the event starts.
 */
#include "game/gameflow/GameEndingEventStarter.h"

#include "game/gameflow/GameManager.h"

namespace game {

void GameEndingEventStarter::OnTriggerEnter(engine::Collider&) {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    manager->IsGameWon = true;
    manager->OnGameWinSet.Raise();
    manager->OnGameEndingEventStarted.Raise();
}

}  // namespace game
