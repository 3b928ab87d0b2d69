#pragma once

#include <memory>

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace bench {

/// An engine with the standard systems over the global registry, the engine's and the game's
/// types registered once per process: what a benchmark needs to build game objects by hand or
/// load a scene file.
inline std::unique_ptr<engine::Engine> MakeGameEngine() {
    static const bool registered = [] {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        game::RegisterGameTypes(engine::TypeRegistry::Global());
        return true;
    }();
    (void)registered;
    auto engine = std::make_unique<engine::Engine>(engine::TypeRegistry::Global());
    engine::AddStandardSystems(*engine);
    return engine;
}

}  // namespace bench
