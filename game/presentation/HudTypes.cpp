#include "game/presentation/HudTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/UIManager.h"

namespace game {

void RegisterHudTypes(engine::TypeRegistry& registry) {
    registry.Add<UIManager>("UIManager")
        .Field("LevelText", &UIManager::LevelText)
        .Field("BarText", &UIManager::BarText)
        .Field("Bar", &UIManager::Bar)
        .Field("GameEndParent", &UIManager::GameEndParent)
        .Field("ScoreText", &UIManager::ScoreText)
        .Operation("DisplayLevelText", &UIManager::DisplayLevelText)
        .Operation("DisplayDistanceBar", &UIManager::DisplayDistanceBar)
        .Operation("DisplayScoreText", &UIManager::DisplayScoreText)
        .Operation("ActivateGameEndUi", &UIManager::ActivateGameEndUi)
        .Operation("RestartLevel", &UIManager::RestartLevel)
        .Operation("NextLevel", &UIManager::NextLevel);
}

}  // namespace game
