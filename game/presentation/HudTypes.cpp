/*
 * Publishes UIManager to the type registry: its labels, bar, panels and score animator as fields,
 * and its display, panel and button methods as operations that can be called by name.
 */
#include "game/presentation/HudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/UIManager.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& registry) {
    // SetBarText and SetBarSize are not entered: OnStart runs both, and DisplayDistanceBar is the
    // named way to refresh the bar. RestartLevel, NextLevel and CaptureScreen only pass the call
    // on to other managers, so a button can be bound to this one type for all three.
    registry.Add<UIManager>("UIManager")
        .Field("LevelText", &UIManager::LevelText)
        .Field("BarText", &UIManager::BarText)
        .Field("Bar", &UIManager::Bar)
        .Field("GameEndParent", &UIManager::GameEndParent)
        .Field("YouWinUi", &UIManager::YouWinUi)
        .Field("YouLoseUi", &UIManager::YouLoseUi)
        .Field("ScoreAnimator", &UIManager::ScoreAnimator)
        .Field("ScoreText", &UIManager::ScoreText)
        .Operation("DisplayLevelText", &UIManager::DisplayLevelText)
        .Operation("DisplayDistanceBar", &UIManager::DisplayDistanceBar)
        .Operation("DisplayScoreText", &UIManager::DisplayScoreText)
        .Operation("PlayPop", &UIManager::PlayPop)
        .Operation("ActivateGameEndUi", &UIManager::ActivateGameEndUi)
        .Operation("ActivateYouWinUi", &UIManager::ActivateYouWinUi)
        .Operation("DeactivateYouWinUi", &UIManager::DeactivateYouWinUi)
        .Operation("ActivateYouLoseUi", &UIManager::ActivateYouLoseUi)
        .Operation("ShowYouWinUi", &UIManager::ShowYouWinUi)
        .Operation("ShowYouLoseUi", &UIManager::ShowYouLoseUi)
        .Operation("RestartLevel", &UIManager::RestartLevel)
        .Operation("NextLevel", &UIManager::NextLevel)
        .Operation("CaptureScreen", &UIManager::CaptureScreen);
}

}  // namespace game
