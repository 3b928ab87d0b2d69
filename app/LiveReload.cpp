#include "app/LiveReload.h"

#include <ostream>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/platform/NotingFileAccess.h"

namespace app {

LiveReload::LiveReload(GameSession& session, const std::string& levels, std::ostream& error,
                       SceneWatcher::Timing timing)
    : engine_(session.Engine()), error_(error),
      files_(std::make_shared<engine::NotingFileAccess>(
          std::make_shared<engine::DiskFileAccess>(levels))),
      watcher_(levels, timing) {
    session.UseLevelFiles(files_);
    engine_.SetSceneLoadHook([this](const std::string&, const std::string* failure) {
        // Only noted here: the scene is mid-switch, so the overlay waits for Update.
        if (failure) {
            failure_ = *failure;
        } else {
            loaded_ = true;
            failure_.reset();
        }
    });
}

LiveReload::~LiveReload() { engine_.SetSceneLoadHook({}); }

void LiveReload::Update(double nowSeconds) {
    TakeLoads();
    if (!watcher_.Poll(nowSeconds)) return;
    std::string scene = engine_.GetScene().Name();
    try {
        engine_.LoadScene(scene);
        error_ << "ostrevant: reloaded scene " << scene << "\n";
    } catch (const engine::SceneLoadError&) {
        // The hook has the message; TakeLoads shows it.
    }
    TakeLoads();
}

void LiveReload::TakeLoads() {
    if (loaded_) {
        // A fresh scene: watch what it was built from (the old overlay went with the old scene).
        watcher_.Watch(files_->TakeNoted());
        loaded_ = false;
    }
    // Files read since (sounds and textures read on first use, the files of a failed load).
    watcher_.Add(files_->TakeNoted());
    if (failure_) {
        error_ << "ostrevant: " << *failure_ << " (the old scene stays)\n";
        overlay_.Show(engine_.GetScene(), *failure_);
        failure_.reset();
    }
}

}  // namespace app
