// Costs of the physics world: a step with many colliders moved by code through trigger
// volumes, a raycast into a scene of 1,000 colliders, and a step of a car on four wheel
// colliders.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Ray.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/services/Random.h"

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kLanes = 20;
constexpr int kMoversPerLane = 25;  // 500 movers
constexpr int kGatesPerLane = 10;   // 200 trigger volumes
constexpr float kLaneLength = 100.0f;

/// Counts the trigger contacts its object hears.
class ContactCounter : public engine::Component {
public:
    std::int64_t Count = 0;
    void OnTriggerEnter(engine::Collider&) override { ++Count; }
};

/// Drives its object down its lane like a car, wrapping round at the end.
class LaneMover : public engine::Component {
public:
    float Speed = 0.25f;  // metres per step: 12.5 m/s
    void OnPhysicsStep() override {
        Vec3 position = Owner().Position();
        position.z += Speed;
        if (position.z > kLaneLength) position.z -= kLaneLength;
        Owner().SetPosition(position);
    }
};

/// 20 lanes of 25 unit boxes each, driving through 10 thin trigger gates per lane.
std::vector<ContactCounter*> BuildLanes(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();
    std::vector<ContactCounter*> counters;
    for (int lane = 0; lane < kLanes; ++lane) {
        float x = static_cast<float>(lane) * 4.0f;
        for (int i = 0; i < kGatesPerLane; ++i) {
            engine::SceneObject* gate = scene.CreateObject("Gate");
            gate->SetPosition({x, 0, static_cast<float>(i) * kLaneLength / kGatesPerLane});
            auto* box = gate->AddComponent<engine::BoxCollider>();
            box->Size = {3, 3, 0.5f};
            box->IsTrigger = true;
            counters.push_back(gate->AddComponent<ContactCounter>());
        }
        for (int i = 0; i < kMoversPerLane; ++i) {
            engine::SceneObject* car = scene.CreateObject("Car");
            car->SetPosition({x, 0, static_cast<float>(i) * kLaneLength / kMoversPerLane + 0.3f});
            car->AddComponent<engine::BoxCollider>();
            car->AddComponent<LaneMover>();
        }
    }
    return counters;
}

/// One frame of exactly one physics step: 500 OnPhysicsStep moves, then the world step with
/// its trigger contacts (the gates' counters hear them).
void BM_PhysicsStep500MoversThrough200Triggers(benchmark::State& state) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
    engine::Engine engine(engine::TypeRegistry::Global());
    engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    std::vector<ContactCounter*> gates = BuildLanes(engine);
    for (int i = 0; i < 100; ++i) engine.Frame(kStep);  // warm: pairs formed, caches full

    std::int64_t before = 0;
    for (ContactCounter* gate : gates) before += gate->Count;
    for (auto _ : state) engine.Frame(kStep);
    std::int64_t after = 0;
    for (ContactCounter* gate : gates) after += gate->Count;
    state.counters["contacts/step"] =
        static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsStep500MoversThrough200Triggers)->Unit(benchmark::kMicrosecond);

/// The same, without the frame around it: the world's own step only, movers moved in the loop.
void BM_WorldStepOnly(benchmark::State& state) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
    engine::Engine engine(engine::TypeRegistry::Global());
    auto& world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    BuildLanes(engine);
    std::vector<LaneMover*> movers = engine.GetScene().FindComponentsOfType<LaneMover>();
    for (LaneMover* mover : movers) mover->SetEnabled(false);
    for (int i = 0; i < 100; ++i) {
        for (LaneMover* mover : movers) mover->OnPhysicsStep();
        world.PhysicsStep(kStep);
    }
    for (auto _ : state) {
        for (LaneMover* mover : movers) mover->OnPhysicsStep();
        world.PhysicsStep(kStep);
    }
}
BENCHMARK(BM_WorldStepOnly)->Unit(benchmark::kMicrosecond);

/// One raycast into 1,000 boxes, balls and capsules scattered over a 100 x 100 m field, from
/// a camera-like height down at the field; 256 different rays in turn.
void BM_RaycastInto1000Colliders(benchmark::State& state) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
    engine::Engine engine(engine::TypeRegistry::Global());
    auto& world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::Scene& scene = engine.GetScene();
    engine::Random random(12345);  // every run builds the same scene
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* object = scene.CreateObject("Thing");
        object->SetPosition(
            {random.Range(0.0f, 100.0f), random.Range(0.0f, 4.0f), random.Range(0.0f, 100.0f)});
        object->SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        object->SetLayer(i % 8);
        switch (i % 3) {
            case 0:
                object->AddComponent<engine::BoxCollider>()->Size = {2, 1, 3};
                break;
            case 1:
                object->AddComponent<engine::SphereCollider>()->Radius = 0.75f;
                break;
            default:
                object->AddComponent<engine::CapsuleCollider>();
                break;
        }
    }
    for (int i = 0; i < 10; ++i) engine.Frame(kStep);  // settled, as a level is after a moment
    std::vector<engine::Ray> rays;
    for (int i = 0; i < 256; ++i) {
        Vec3 origin{random.Range(0.0f, 100.0f), 30, random.Range(-20.0f, 0.0f)};
        Vec3 target{random.Range(0.0f, 100.0f), 0, random.Range(0.0f, 100.0f)};
        rays.push_back({origin, (target - origin).Normalized()});
    }
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        auto hit = world.Raycast(rays[next], 1000.0f, -129);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
        next = (next + 1) % rays.size();
    }
    state.counters["hit fraction"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastInto1000Colliders)->Unit(benchmark::kMicrosecond);

/// A 400 kg car on four tuned wheels, settled on a large ground, front wheels steered: every
/// step casts four suspension rays and applies suspension and tyre forces, then Bullet steps
/// the body against the ground.
void BM_WheelCarStep(benchmark::State& state) {
    engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
    engine::Engine engine(engine::TypeRegistry::Global());
    auto& world = engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
    engine::Scene& scene = engine.GetScene();
    engine::SceneObject* ground = scene.CreateObject("Ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->Size = {400, 1, 400};
    engine::SceneObject* car = scene.CreateObject("Car");
    car->SetPosition({0, 0.8f, 0});
    car->AddComponent<engine::Rigidbody>()->Mass = 400;
    car->AddComponent<engine::BoxCollider>()->Size = {1.6f, 0.5f, 3.0f};
    const Vec3 mounts[] = {
        {-0.8f, -0.3f, 1.2f}, {0.8f, -0.3f, 1.2f}, {-0.8f, -0.3f, -1.2f}, {0.8f, -0.3f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject* mount = scene.CreateObject("Wheel", car);
        mount->SetLocalPosition(mounts[i]);
        auto* wheel = mount->AddComponent<engine::WheelCollider>();
        wheel->Radius = 0.4f;
        wheel->SuspensionDistance = 0.1962f;
        wheel->SuspensionSpring = {10000.0f, 1600.0f, 0.5f};
        if (i < 2) wheel->SetSteerAngle(10.0f);
    }
    for (int i = 0; i < 200; ++i) engine.Frame(kStep);
    for (auto _ : state) world.PhysicsStep(kStep);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_WheelCarStep)->Unit(benchmark::kMicrosecond);

}  // namespace
