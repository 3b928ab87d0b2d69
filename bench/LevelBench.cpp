// A whole run of level 1, headless at 60 frames per second, with its winning input script:
// how many times faster than real time the simulation goes.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRunSeconds = 18.0f;  // tap, steer, finish, end screen

void BM_Level1WholeRun(benchmark::State& state) {
    engine::InputScript script = engine::InputScript::Load(OSTREVANT_SOURCE_DIR "/tests/levels/1.win.json");
    const int frames = static_cast<int>(kRunSeconds / kFrame);
    std::unique_ptr<app::GameSession> session;
    for (auto _ : state) {
        // Loading (and the previous run's teardown) is not part of the run.
        state.PauseTiming();
        session.reset();
        session = std::make_unique<app::GameSession>(app::GameSession::Settings{
            OSTREVANT_SOURCE_DIR "/levels", "/tmp/ostrevant-bench", 1, 1080, 1920});
        engine::Engine& engine = session->Engine();
        engine.LoadScene("1");
        engine::InputScriptPlayer player(script);
        engine::Input* input = engine.GetSystem<engine::Input>();
        state.ResumeTiming();
        for (int frame = 0; frame < frames; ++frame) {
            player.PushDueTouches(*input, engine.GetTime().time + kFrame);
            engine.Frame(kFrame);
        }
    }
    state.counters["x_real_time"] = benchmark::Counter(
        kRunSeconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1WholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
