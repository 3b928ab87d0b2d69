#include "game/gameflow/GameManagerWiring.h"

#include "game/behaviours/EffectController.h"
#include "game/gameflow/GameManager.h"
#include "game/input/ClickEventsController.h"

namespace game {

void WireWinEffect(GameManager& manager) {
    EffectController* effect = manager.YouWinEffect.Get();
    if (!effect) return;
    // Generation has a positioned overload; the win effect spawns at its own spawn point.
    manager.OnGameWinSet.Subscribe(
        effect, static_cast<void (EffectController::*)()>(&EffectController::Generation));
}

void WireTapStart(GameManager& manager) {
    if (!manager.IsGameStartWithTap) return;
    ClickEventsController* hub = ClickEventsController::Instance.Get();
    if (!hub) return;  // a level that starts with a tap must carry the input hub
    hub->OnClickDown.Subscribe(&manager, &GameManager::StartGameInvoker);
}

void WireStatusListsOnStart(GameManager& manager) {
    // GameStatusManager is not part of the game yet.
    (void)manager;
}

void WireResultScreens(GameManager& manager) {
    // UIManager is not part of the game yet.
    (void)manager;
}

void WireScoreText(GameManager& manager) {
    // UIManager is not part of the game yet.
    (void)manager;
}

void ResetScore() {
    // ScoreManager is not part of the game yet.
}

void WireAnalytics(GameManager& manager) {
    // The analytics reporter is not part of the game yet.
    (void)manager;
}

void DisplayDistanceBar(GameManager& manager) {
    // UIManager is not part of the game yet.
    (void)manager;
}

}  // namespace game
