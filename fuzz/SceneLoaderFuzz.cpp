// libFuzzer target: one scene file, loaded as the engine loads a level (includes and asset
// files from the levels folder), then made current and run for a few frames. A load error is
// the expected answer to bad input; a crash, a sanitizer report or a hang is a bug.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "game/GameTypes.h"

namespace {

constexpr int kFrames = 3;
constexpr float kFrameSeconds = 0.05f;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    game::RegisterAllTypes();
    engine::Log::SetSink({});  // bad scenes log a lot; the fuzzer only cares about crashes
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Random::Shared().Seed(1);
    engine::Engine engine(engine::TypeRegistry::Global());
    engine::AddStandardSystems(engine);
    engine::SceneLoader loader(engine::TypeRegistry::Global(), OSTREVANT_LEVELS_DIR);
    try {
        engine.SwitchToScene(loader.LoadText(engine, text, "fuzz.json"));
    } catch (const engine::SceneLoadError&) {
        return 0;
    }
    for (int i = 0; i < kFrames; ++i) engine.Frame(kFrameSeconds);
    return 0;
}
