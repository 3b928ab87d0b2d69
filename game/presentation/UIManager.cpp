/*
 * Writes level, score and distance to the HUD and switches the result panels. Values are pulled
 * from the other managers on each call, so a display changes only when its method is called again.
 * A missing widget or manager makes the call do nothing.
 */
#include "game/presentation/UIManager.h"

#include <string>

#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelManager.h"
#include "game/gameflow/ScoreManager.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/ScreenShotManager.h"

namespace game {

void UIManager::OnStart() {
    SetBarText();
    SetBarSize();
}

void UIManager::DisplayLevelText() {
    if (!LevelText) return;
    LevelManager* levels = LevelManager::Instance.Get();
    if (!levels) return;
    LevelText->Value = "LEVEL " + std::to_string(levels->CurrentScene);
}

void UIManager::SetBarText() {
    if (BarText) BarText->Value = "%";
}

void UIManager::SetBarSize() {
    if (!Bar) return;
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    engine::SceneObject& bar = Bar->Owner();
    engine::Vec3 scale = bar.LocalScale();
    // Only x is replaced, so the bar keeps its height and depth; a ratio of 0.25 gives an x scale
    // of 0.25.
    scale.x = manager->GetDistanceLeftRatio();
    bar.SetLocalScale(scale);
}

void UIManager::DisplayDistanceBar() { SetBarSize(); }

void UIManager::DisplayScoreText() {
    if (!ScoreText) return;
    ScoreManager* score = ScoreManager::Instance.Get();
    if (!score) return;
    ScoreText->Value = std::to_string(score->Score);
}

void UIManager::PlayPop() {
    if (ScoreAnimator) ScoreAnimator->PlayPop();
}

void UIManager::ActivateGameEndUi() {
    if (GameEndParent) GameEndParent->SetActive(true);
}

// Switches the panel's object on and no more; ShowYouWinUi also activates the shared parent and
// plays "Show".
void UIManager::ActivateYouWinUi() {
    if (YouWinUi) YouWinUi->Owner().SetActive(true);
}

void UIManager::DeactivateYouWinUi() {
    if (YouWinUi) YouWinUi->Owner().SetActive(false);
}

void UIManager::ActivateYouLoseUi() {
    if (YouLoseUi) YouLoseUi->Owner().SetActive(true);
}

void UIManager::ShowYouWinUi() { ShowResultPanel(YouWinUi.Get()); }

void UIManager::ShowYouLoseUi() { ShowResultPanel(YouLoseUi.Get()); }

// The parent and the panel are activated before Play, as either may still be inactive. A missing
// panel returns first, leaving the parent as it was.
void UIManager::ShowResultPanel(engine::Animator* panel) {
    if (!panel) return;
    ActivateGameEndUi();
    panel->Owner().SetActive(true);
    panel->Play("Show");
}

void UIManager::RestartLevel() {
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->RestartLevel();
}

void UIManager::NextLevel() {
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->NextLevel();
}

void UIManager::CaptureScreen() {
    if (ScreenShotManager* saver = ScreenShotManager::Instance.Get()) saver->StartRecordingFrame();
}

}  // namespace game
