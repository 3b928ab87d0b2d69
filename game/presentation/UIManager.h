#pragma once

#include "engine/core/Manager.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

/// The level's screen overlay: the level label, the progress bar, the score label and the
/// result screens (an end panel holding a win and a lose panel), plus the operations the
/// result screens' buttons call.
///
/// It keeps no time of its own: GameManager, ScoreManager and LevelManager call it. Every
/// operation checks its own element and does nothing when it is missing; the manager it
/// reaches for a number (LevelManager, ScoreManager, GameManager) is skipped when missing.
class UIManager : public engine::Manager<UIManager> {
public:
    // Settings: elements of the scene, each may be missing.
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> BarText;
    /// Fill of the progress bar: its object's x scale shows the share of the way covered.
    engine::Ref<engine::RectTransform> Bar;
    /// The panel that holds both result panels.
    engine::Ref<engine::SceneObject> GameEndParent;
    engine::Ref<engine::Text> ScoreText;

    /// The bar's label, then the bar's size as it stands before the start (full).
    void OnStart() override;

    /// "LEVEL " and the level manager's CurrentScene.
    void DisplayLevelText();
    /// The bar's x scale becomes GameManager's share of the way covered; y and z stay.
    void DisplayDistanceBar();
    /// The score in decimal, with a minus sign when negative.
    void DisplayScoreText();
    void ActivateGameEndUi();
    void RestartLevel();
    void NextLevel();

private:
    void SetBarText();
    void SetBarSize();
};

}  // namespace game
