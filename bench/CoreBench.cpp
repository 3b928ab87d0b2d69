// Costs of the engine core: the frame loop over many components, signal raises, named calls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"

namespace {

/// A component with a frame hook and a physics-step hook that do a little real work.
class Spinner : public engine::Component {
public:
    float Angle = 0.0f;
    int Calls = 0;
    void OnFrame() override { Angle += 0.5f; }
    void OnPhysicsStep() override {
        Owner().SetLocalPosition(Owner().LocalPosition() + engine::Vec3(0.0f, 0.0f, 0.01f));
    }
    void Call() { ++Calls; }
};

void RegisterBenchTypes() {
    engine::TypeRegistry::Global().Add<Spinner>("BenchSpinner").Operation("Call", &Spinner::Call);
}

/// One frame of 0.02 s (exactly one physics step) over N objects with a Spinner each.
void BM_FramePlusPhysicsStep(benchmark::State& state) {
    RegisterBenchTypes();
    engine::Engine engine(engine::TypeRegistry::Global());
    auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine.GetScene().CreateObject("o")->AddComponent<Spinner>();
    }
    engine.Frame(0.02f);  // OnStart for everyone
    for (auto _ : state) engine.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FramePlusPhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Listener {
    int heard = 0;
    void Hear() { ++heard; }
};

/// One raise of a signal with 10 member-operation subscribers.
void BM_SignalRaiseTenSubscribers(benchmark::State& state) {
    engine::Signal signal("Bench.OnRaised");
    Listener listeners[10];
    for (Listener& listener : listeners) signal.Subscribe(&listener, &Listener::Hear);
    for (auto _ : state) signal.Raise();
    benchmark::DoNotOptimize(listeners[9].heard);
}
BENCHMARK(BM_SignalRaiseTenSubscribers);

/// Scheduling 10,000 named calls with delay 0 and running them in the next frame.
void BM_NamedCalls(benchmark::State& state) {
    RegisterBenchTypes();
    engine::Engine engine(engine::TypeRegistry::Global());
    auto* spinner = engine.GetScene().CreateObject("o")->AddComponent<Spinner>();
    spinner->SetEnabled(false);  // only the calls are measured
    constexpr int kCalls = 10000;
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) spinner->Invoke("Call", 0.0f);
        engine.Frame(0.001f);
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_NamedCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
