/*
 * Turns a run's start, win and loss into analytics reports, reading the level and score at the
 * moment of the call. GameWin and GameLost differ only in the flag they hand to GameFinished.
 */
#include "game/presentation/MarrowbyManager.h"

#include <string>

#include "engine/services/AnalyticsReporter.h"
#include "game/gameflow/LevelManager.h"
#include "game/gameflow/ScoreManager.h"

namespace game {

void MarrowbyManager::GameStarted() {
    if (!Activate) return;
    LevelManager* level = LevelManager::Instance.Get();
    if (!level) return;
    // With LevelPrefix "L" and CurrentScene 3 the level is sent as "L3"; the finish report of the
    // same run sends "3".
    engine::AnalyticsReporter::Current().Report(
        kStartedEvent, {{"level", LevelPrefix + std::to_string(level->CurrentScene)}});
}

void MarrowbyManager::GameWin() { GameFinished(true); }

void MarrowbyManager::GameLost() { GameFinished(false); }

void MarrowbyManager::GameFinished(bool levelComplete) {
    if (!Activate) return;
    LevelManager* level = LevelManager::Instance.Get();
    ScoreManager* score = ScoreManager::Instance.Get();
    if (!level || !score) return;
    // The finish report carries the bare level number, without the prefix.
    engine::AnalyticsReporter::Current().Report(
        kFinishedEvent, {{"levelComplete", levelComplete},
                         {"score", static_cast<float>(score->Score)},
                         {"level", std::to_string(level->CurrentScene)}});
}

}  // namespace game
