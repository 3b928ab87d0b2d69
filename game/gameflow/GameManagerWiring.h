#pragma once

namespace game {

class GameManager;

// Where GameManager meets the other managers. Each function makes the subscriptions or calls
// of one step of GameManager's set-up, in the order GameManager calls them; a manager that is
// not in the scene is skipped. Managers that the game does not have yet are listed with what
// they will be given, so the wiring stays in this one place as they arrive.

/// At creation: YouWinEffect's Generation on OnGameWinSet, when the effect is set.
void WireWinEffect(GameManager& manager);
/// Before the first frame, step 1: the input hub's OnClickDown to StartGameInvoker, when the
/// level starts with a tap.
void WireTapStart(GameManager& manager);
/// Steps 3 to 6: the status object lists on start, end, win and lose
/// (GameStatusManager: DeactivateObjectsOnStart, ActivateObjectsOnStart to OnGameStarted;
/// ActivateObjectsOnEnd, DeactivateObjectsOnEnd to OnGameEnded; the win and lose pairs,
/// deactivation first, to OnGameWin and OnGameLose).
void WireStatusListsOnStart(GameManager& manager);
/// Step 7: the result screens (UIManager: ActivateGameEndUi to OnGameEnded; ActivateYouWinUi
/// to OnGameWin; ActivateYouLoseUi to OnGameLose; ShowYouWinUi to OnGameWin; ShowYouLoseUi to
/// OnGameLose).
void WireResultScreens(GameManager& manager);
/// Step 12: UIManager.DisplayScoreText to OnGameEnded.
void WireScoreText(GameManager& manager);
/// Step 13: ScoreManager.ResetScore().
void ResetScore();
/// Step 14: the analytics reporter's GameStarted, GameWin and GameLost, when one is registered.
void WireAnalytics(GameManager& manager);
/// Every physics step: UIManager.DisplayDistanceBar().
void DisplayDistanceBar(GameManager& manager);

}  // namespace game
