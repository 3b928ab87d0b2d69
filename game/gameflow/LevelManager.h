#pragma once

#include "engine/core/Manager.h"
#include "engine/math/Vec3.h"

namespace game {

/// Knows this scene's level number and the one that follows, loads the next or the same
/// level for the result screen, and remembers the level reached.
///
/// Scenes are named by their number in decimal ("12"); there is no level arithmetic, every
/// scene names its successor in NextScene, so the last level may lead back to an earlier one.
/// Scene 0 is the launcher: it goes straight on to the saved level (or to NextScene).
///
/// Loads are requested from the engine and happen at the start of the next frame; only
/// objects carrying PersistAcrossLoads survive them.
class LevelManager : public engine::Manager<LevelManager> {
public:
    // Settings.
    /// The scene NextLevel loads; in the launcher, the level opened when nothing is saved.
    int NextScene = 0;
    /// This scene's number; 0 marks the launcher.
    int CurrentScene = 0;
    /// Launcher only: open the saved level instead of NextScene.
    bool StartFromLastLeftLevel = false;
    /// Added to the finish point for the camera follower's end position.
    engine::Vec3 GameEndingOffset;

    /// A level scene applies the status manager's set-up lists, shows its level label and
    /// saves its number; the launcher opens the saved level or NextScene.
    void OnStart() override;

    /// Loads this scene again.
    void RestartLevel();
    /// Loads NextScene.
    void NextLevel();
    /// Loads the saved level, or NextScene when nothing is saved. A saved level whose scene
    /// file is not there (an older install, a hand-edited file) opens NextScene instead.
    void OpenLastLeftLevel();

private:
    /// Requests the scene named `number`. The launcher never requests itself, which would
    /// only reload it for ever.
    void LoadLevel(int number);
};

}  // namespace game
