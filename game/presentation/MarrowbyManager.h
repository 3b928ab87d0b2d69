#pragma once

#include <string>

#include "engine/core/Manager.h"

namespace game {

/// Reports each run's start and finish to the analytics reporter of the engine (by default one
/// JSON line per report in the data folder's analytics.jsonl). Optional in a level; GameManager
/// wires it to the run's signals before the first frame when one is registered. Sends nothing
/// unless Activate is set.
///
/// The reports, as the file writes them:
///   {"event": "GameStarted", "level": "<LevelPrefix><CurrentScene>"}
///   {"event": "GameFinished", "levelComplete": true|false, "score": <Score as a float>,
///    "level": "<CurrentScene>"}
/// Without a registered LevelManager (or, for a finish, ScoreManager) the report is skipped.
class MarrowbyManager : public engine::Manager<MarrowbyManager> {
public:
    static constexpr const char* kStartedEvent = "GameStarted";
    static constexpr const char* kFinishedEvent = "GameFinished";

    // Settings.
    /// Put in front of the level number in the start report; none by default.
    std::string LevelPrefix;
    bool Activate = false;

    /// The start report: the prefixed level name.
    void GameStarted();
    /// The finish report of a win.
    void GameWin();
    /// The finish report of a loss.
    void GameLost();

private:
    void GameFinished(bool levelComplete);
};

}  // namespace game
