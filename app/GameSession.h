#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FileAccess.h"

namespace app {

/// The scene a played run opens without --scene: "0" (the launcher) when `levels` holds
/// 0.json, else "1".
std::string DefaultPlayScene(const std::string& levels);

/// Everything a run of the game needs, headless or in a window: the registered types, an
/// engine with the standard systems, the levels folder as scene source, the data folder and
/// the random seed.
class GameSession {
public:
    struct Settings {
        std::string levels = "levels";
        std::string dataDirectory;  // empty: --data-dir was not given
        std::uint64_t seed = 1;
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    explicit GameSession(const Settings& settings);

    engine::Engine& Engine() { return *engine_; }

    /// Reads scenes and their assets through `files` from now on (the levels folder of the
    /// settings by default). Call it between loads.
    void UseLevelFiles(std::shared_ptr<const engine::FileAccess> files);

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace app
