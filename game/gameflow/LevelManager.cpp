/*
 * Runs a scene's set-up and turns level numbers into scene load requests. The launcher only
 * forwards to a level; a level scene prepares its objects and label, then saves its number.
 */
#include "game/gameflow/LevelManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/gameflow/GameStatusManager.h"
#include "game/gameflow/Prefs.h"
#include "game/presentation/UIManager.h"

namespace game {
namespace {

constexpr int kLauncherScene = 0;

}  // namespace

void LevelManager::OnStart() {
    if (CurrentScene == kLauncherScene) {
        if (StartFromLastLeftLevel) {
            OpenLastLeftLevel();
        } else {
            NextLevel();
        }
        // Leaving here keeps the launcher from saving its own 0 over the stored level.
        return;
    }
    if (GameStatusManager* status = GameStatusManager::Instance.Get()) {
        status->DeactivateObjectsOnSceneStarted();
        status->ActivateObjectsOnSceneStarted();
    }
    if (UIManager* ui = UIManager::Instance.Get()) ui->DisplayLevelText();
    Prefs::SaveLevel(CurrentScene);
}

void LevelManager::RestartLevel() { LoadLevel(CurrentScene); }

void LevelManager::NextLevel() { LoadLevel(NextScene); }

void LevelManager::OpenLastLeftLevel() {
    int level = Prefs::GetLastLeftLevel(NextScene);
    // With 12 saved but no scene "12", NextScene is loaded.
    if (!GetEngine().HasScene(std::to_string(level))) level = NextScene;
    LoadLevel(level);
}

void LevelManager::LoadLevel(int number) {
    if (CurrentScene == kLauncherScene && number == kLauncherScene) return;
    GetEngine().RequestSceneLoad(std::to_string(number));
}

}  // namespace game
