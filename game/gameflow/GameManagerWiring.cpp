/*
 * Connects GameManager's signals to the effect, input, status, UI, score and analytics objects.
 * Each function looks its target up and does nothing when it is absent, so a level may leave it
 * out. Handlers run in subscription order, so the order of these calls in GameManager, and of the
 * lines inside them, decides what happens first during play.
 */
#include "game/gameflow/GameManagerWiring.h"

#include "game/behaviours/EffectController.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/GameStatusManager.h"
#include "game/gameflow/ScoreManager.h"
#include "game/input/ClickEventsController.h"
#include "game/presentation/MarrowbyManager.h"
#include "game/presentation/UIManager.h"

namespace game {

// YouWinEffect is read once, when OnCreate calls this; an effect assigned later is not connected.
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
    // The subscription outlasts the start; later clicks reach StartGameInvoker, which ignores them
    // once the run has started or ended.
    hub->OnClickDown.Subscribe(&manager, &GameManager::StartGameInvoker);
}

void WireStatusListsOnStart(GameManager& manager) {
    GameStatusManager* status = GameStatusManager::Instance.Get();
    if (!status) return;
    // Start, win and lose call the deactivating handler first, while the end calls the activating
    // one first. For an object in both lists of a pair, the second call has the last word.
    manager.OnGameStarted.Subscribe(status, &GameStatusManager::DeactivateObjectsOnStart);  // 3
    manager.OnGameStarted.Subscribe(status, &GameStatusManager::ActivateObjectsOnStart);
    manager.OnGameEnded.Subscribe(status, &GameStatusManager::ActivateObjectsOnEnd);  // 4
    manager.OnGameEnded.Subscribe(status, &GameStatusManager::DeactivateObjectsOnEnd);
    manager.OnGameWin.Subscribe(status, &GameStatusManager::DeactivateObjectsOnWin);  // 5
    manager.OnGameWin.Subscribe(status, &GameStatusManager::ActivateObjectsOnWin);
    manager.OnGameLose.Subscribe(status, &GameStatusManager::DeactivateObjectsOnLose);  // 6
    manager.OnGameLose.Subscribe(status, &GameStatusManager::ActivateObjectsOnLose);
}

void WireResultScreens(GameManager& manager) {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    // The result handlers below run before this one: WinGame and LoseGame were subscribed to
    // OnGameEnded in OnCreate and raise their signals from within it.
    manager.OnGameEnded.Subscribe(ui, &UIManager::ActivateGameEndUi);
    manager.OnGameWin.Subscribe(ui, &UIManager::ActivateYouWinUi);
    manager.OnGameLose.Subscribe(ui, &UIManager::ActivateYouLoseUi);
    manager.OnGameWin.Subscribe(ui, &UIManager::ShowYouWinUi);
    manager.OnGameLose.Subscribe(ui, &UIManager::ShowYouLoseUi);
}

void WireScoreText(GameManager& manager) {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    // OnStart calls this after WireResultScreens, so the score text is displayed after
    // ActivateGameEndUi.
    manager.OnGameEnded.Subscribe(ui, &UIManager::DisplayScoreText);
}

void ResetScore() {
    if (ScoreManager* score = ScoreManager::Instance.Get()) score->ResetScore();
}

// Wired last in OnStart, so analytics is told after the status and UI handlers wired above have
// run.
void WireAnalytics(GameManager& manager) {
    MarrowbyManager* analytics = MarrowbyManager::Instance.Get();
    if (!analytics) return;
    manager.OnGameStarted.Subscribe(analytics, &MarrowbyManager::GameStarted);
    manager.OnGameWin.Subscribe(analytics, &MarrowbyManager::GameWin);
    manager.OnGameLose.Subscribe(analytics, &MarrowbyManager::GameLost);
}

// Called at every physics step, before the start and after the end too.
void DisplayDistanceBar(GameManager& manager) {
    (void)manager;  // the bar reads the registered game manager itself
    if (UIManager* ui = UIManager::Instance.Get()) ui->DisplayDistanceBar();
}

}  // namespace game
