// Costs of a scene loaded from a file as it grows: N rotating stars (a rotator and a floater on
// the star, a mesh on its child, as the track's star template has them) placed on a grid.
// One frame of the loaded scene, and a whole load, one frame and teardown; 0 stars is the
// empty scene (only the track's templates) that the per-star figures subtract.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/GameEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A scene file of `stars` placements of the track's star template, 2 m apart in rows of 100.
std::string StarScene(int stars) {
    std::string text = R"({"format": 1, "include": ["prefabs/track.json"], "objects": [)";
    for (int i = 0; i < stars; ++i) {
        if (i > 0) text += ",";
        text += R"({"from": "star", "position": [)" + std::to_string((i % 100) * 2) + ", 1.2, " +
                std::to_string((i / 100) * 2) + "]}";
    }
    return text + "]}";
}

void LoadInto(engine::Engine& engine, const std::string& text) {
    engine::SceneLoader loader(engine::TypeRegistry::Global(), OSTREVANT_SOURCE_DIR "/levels");
    engine.SwitchToScene(loader.LoadText(engine, text, "stars"));
}

/// range(0) stars: one frame of 1/60 s (about one physics step in each) of the loaded scene.
void BM_LoadedStarsFrame(benchmark::State& state) {
    auto stars = static_cast<int>(state.range(0));
    auto engine = bench::MakeGameEngine();
    LoadInto(*engine, StarScene(stars));
    for (int i = 0; i < 10; ++i) engine->Frame(kFrame);  // started, settled
    for (auto _ : state) engine->Frame(kFrame);
    state.SetItemsProcessed(state.iterations() * stars);
}
BENCHMARK(BM_LoadedStarsFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// range(0) stars: the file read and built, the scene switched to, one frame run, and the
/// scene torn down (switching to an empty one).
void BM_StarSceneLoadFrameTeardown(benchmark::State& state) {
    auto stars = static_cast<int>(state.range(0));
    std::string text = StarScene(stars);
    auto engine = bench::MakeGameEngine();
    for (auto _ : state) {
        LoadInto(*engine, text);
        engine->Frame(kFrame);
        engine->SwitchToScene(std::make_unique<engine::Scene>(*engine, "empty"));
    }
    state.SetItemsProcessed(state.iterations() * stars);
}
BENCHMARK(BM_StarSceneLoadFrameTeardown)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
