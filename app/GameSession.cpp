/*
 * Assembles an engine from the settings: types, data folder and random seed first, then the engine
 * with its screen and standard systems, and last the levels folder. No scene is loaded here; that
 * is left to the caller.
 */
#include "app/GameSession.h"

#include "engine/EngineSetup.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Random.h"
#include "game/GameTypes.h"

namespace app {

std::string DefaultPlayScene(const std::string& levels) {
    return engine::DiskFileAccess(levels).Exists("0.json") ? "0" : "1";
}

GameSession::GameSession(const Settings& settings) {
    game::RegisterAllTypes();
    engine::DataDirectory::SetCurrent(
        engine::DataDirectory(engine::DataDirectory::Resolve(settings.dataDirectory)));
    engine::Random::Shared().Seed(settings.seed);
    engine_ = std::make_unique<engine::Engine>(engine::TypeRegistry::Global());
    engine_->GetScreen() = {settings.screenWidth, settings.screenHeight};
    engine::AddStandardSystems(*engine_);
    UseLevelFiles(std::make_shared<engine::DiskFileAccess>(settings.levels));
}

void GameSession::UseLevelFiles(std::shared_ptr<const engine::FileAccess> files) {
    // The engine and the scene source share one file access, so the pointer is copied here and
    // moved only in the second call.
    engine_->SetLevelFiles(files);
    engine_->SetSceneSource(
        std::make_unique<engine::FileSceneSource>(engine::TypeRegistry::Global(), std::move(files)));
}

}  // namespace app
