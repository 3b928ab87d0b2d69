// Every level of the campaign, headless at 60 frames per second: how long it takes to load, and
// how many times faster than real time a whole run with its winning input script goes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Seconds of each level's winning run: tap, drive, finish and the end screen.
float RunSeconds(int level) {
    constexpr float kSeconds[] = {0, 26, 23, 31.5f, 27, 32, 24, 26.5f, 29, 44, 27.5f, 34.5f, 54};
    return kSeconds[level];
}

/// The saved level and the analytics lines of the runs go to a folder of this process's own,
/// made on first use and removed when the process ends, so runs neither pile up lines in a
/// shared file nor read what another benchmark process saved.
const std::string& DataDir() {
    struct Folder {
        std::string path;
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "ostrevant-bench-XXXXXX").string();
            if (!mkdtemp(pattern.data())) {
                std::perror("bench_LevelBench: cannot make a data folder under the temp folder");
                std::exit(1);
            }
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

std::unique_ptr<app::GameSession> NewSession() {
    return std::make_unique<app::GameSession>(
        app::GameSession::Settings{OSTREVANT_SOURCE_DIR "/levels", DataDir(), 1, 1080, 1920});
}

// Reading the scene file and its prefabs, building every object and the first frame, in
// which the scene becomes current and its components start.
void BM_LevelLoad(benchmark::State& state) {
    std::string scene = std::to_string(state.range(0));
    std::unique_ptr<app::GameSession> session;
    for (auto _ : state) {
        state.PauseTiming();
        session.reset();
        session = NewSession();
        engine::Engine& engine = session->Engine();
        state.ResumeTiming();
        engine.LoadScene(scene);
        engine.Frame(kFrame);
    }
}
BENCHMARK(BM_LevelLoad)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelWholeRun(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    engine::InputScript script = engine::InputScript::Load(OSTREVANT_SOURCE_DIR "/tests/levels/" +
                                                           std::to_string(level) + ".win.json");
    const float seconds = RunSeconds(level);
    const int frames = static_cast<int>(seconds / kFrame);
    std::unique_ptr<app::GameSession> session;
    for (auto _ : state) {
        // Loading (and the previous run's teardown) is not part of the run.
        state.PauseTiming();
        session.reset();
        session = NewSession();
        engine::Engine& engine = session->Engine();
        engine.LoadScene(std::to_string(level));
        engine::InputScriptPlayer player(script);
        engine::Input* input = engine.GetSystem<engine::Input>();
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            player.PushDueTouches(*input, engine.GetTime().time + kFrame);
            engine.Frame(kFrame);
        }
    }
    state.counters["x_real_time"] =
        benchmark::Counter(seconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelWholeRun)->DenseRange(1, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
