#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/LoadErrorOverlay.h"
#include "app/SceneWatcher.h"

namespace engine {
class Engine;
class NotingFileAccess;
}  // namespace engine

namespace app {

class GameSession;

/// `play --watch`: reloads the running scene when one of the files it was built from (the
/// scene file, its includes, the textures, fonts and sounds it read) changes, so a level
/// designer sees an edit at once. A scene that does not load, after an edit or when the game
/// moves to it, leaves the running scene as it is, and the reason shows over it in the window
/// and on `error`; fixing the file reloads.
///
/// Create it before the session's first scene load (it puts a noting view of the levels folder
/// into the session and takes the engine's scene-load hook), and call Update between frames.
class LiveReload {
public:
    LiveReload(GameSession& session, const std::string& levels, std::ostream& error,
               SceneWatcher::Timing timing = {});
    ~LiveReload();
    LiveReload(const LiveReload&) = delete;
    LiveReload& operator=(const LiveReload&) = delete;

    /// Between frames: takes in the loads since the last call, then reloads the running scene
    /// when its files changed. `nowSeconds` is a steady wall clock in seconds.
    void Update(double nowSeconds);

    const SceneWatcher& Watcher() const { return watcher_; }
    const LoadErrorOverlay& Overlay() const { return overlay_; }

private:
    void TakeLoads();

    engine::Engine& engine_;
    std::ostream& error_;
    std::shared_ptr<engine::NotingFileAccess> files_;
    SceneWatcher watcher_;
    LoadErrorOverlay overlay_;
    bool loaded_ = false;                 // a scene became current since the last TakeLoads
    std::optional<std::string> failure_;  // the last failed load's message since then
};

}  // namespace app
