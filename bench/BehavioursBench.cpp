// Cost of one frame of 0.02 s (exactly one physics step) over N objects carrying decorations,
// against the same frame over N bare objects; the cost of advancing N tweens; and one physics
// step of a jelly mesh of 10,000 vertices.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/GameEngine.h"
#include "engine/core/Engine.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/behaviours/JellyMesh.h"
#include "game/behaviours/ObjectFloater.h"
#include "game/behaviours/ObjectRotator.h"

namespace {

// Bits: a rotator with its default settings (y only), a floater, a rotator on all three axes.
enum Decoration { kNone = 0, kRotator = 1, kFloater = 2, kRotatorAllAxes = 4 };

/// range(0): object count; range(1): which decorations each object carries.
void BM_DecoratedFrame(benchmark::State& state) {
    auto engine = bench::MakeGameEngine();
    auto count = static_cast<int>(state.range(0));
    auto decoration = static_cast<int>(state.range(1));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* object = engine->GetScene().CreateObject("Prop");
        object->SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        if (decoration & kRotator) object->AddComponent<game::ObjectRotator>();
        if (decoration & kRotatorAllAxes) {
            auto* rotator = object->AddComponent<game::ObjectRotator>();
            rotator->XRotationSpeed = 1.0f;
            rotator->ZRotationSpeed = 0.5f;
        }
        if (decoration & kFloater) object->AddComponent<game::ObjectFloater>();
    }
    engine->Frame(0.02f);  // OnStart for everyone
    for (auto _ : state) engine->Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DecoratedFrame)
    ->ArgNames({"objects", "decoration"})
    ->Args({1000, kNone})
    ->Args({1000, kRotator})
    ->Args({1000, kFloater})
    ->Args({1000, kRotator | kFloater})
    ->Args({1000, kRotatorAllAxes})
    ->Args({1000, kRotatorAllAxes | kFloater})
    ->Unit(benchmark::kMicrosecond);

/// N position tweens advancing by one frame each (restarted when they arrive).
void BM_TweensAdvance(benchmark::State& state) {
    auto engine = bench::MakeGameEngine();
    auto count = static_cast<int>(state.range(0));
    auto& tweens = *engine->GetSystem<engine::Tweens>();
    std::vector<engine::SceneObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(engine->GetScene().CreateObject("Mover"));
    for (auto _ : state) {
        state.PauseTiming();
        if (tweens.ActiveCount() == 0) {
            for (engine::SceneObject* object : objects) tweens.MoveTo(*object, {5, 0, 5}, 1000.0f);
        }
        state.ResumeTiming();
        engine->Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweensAdvance)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// An upright grid of 100 x 100 vertices, 2 x 2 metres.
std::shared_ptr<engine::Mesh> Grid() {
    constexpr int kSide = 100;
    std::vector<engine::Vec3> vertices;
    std::vector<std::uint32_t> triangles;
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            vertices.push_back({column * 0.02f - 1.0f, row * 0.02f - 1.0f, 0.0f});
            if (row == 0 || column == 0) continue;
            auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * kSide + c); };
            triangles.insert(triangles.end(),
                             {at(row - 1, column - 1), at(row, column - 1), at(row, column),
                              at(row - 1, column - 1), at(row, column), at(row - 1, column)});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>("grid");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

/// One frame of exactly one physics step of a jelly mesh of 10,000 vertices whose object
/// swings from side to side, so every point keeps moving.
void BM_JellyStep(benchmark::State& state) {
    auto engine = bench::MakeGameEngine();
    engine::SceneObject* object = engine->GetScene().CreateObject("Jelly");
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(Grid());
    object->AddComponent<engine::MeshRenderer>();
    auto* jelly = object->AddComponent<game::JellyMesh>();
    jelly->stiffness = 0.2f;
    engine->Frame(0.02f);  // OnStart: the copy and the points
    int frame = 0;
    for (auto _ : state) {
        object->Translate({(frame++ / 25) % 2 == 0 ? 0.05f : -0.05f, 0, 0});
        engine->Frame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_JellyStep)->Unit(benchmark::kMicrosecond);

}  // namespace
