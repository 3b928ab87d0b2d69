/*
 * Gathers a run's trace while it plays and turns the engine's final state into one JSON object.
 * ReportTracing installs hooks that pass signals, scene loads and other entries to the report,
 * stamped with the game time at which they arrive. All three go into one array, so their order
 * there is the order in which they happened. Build reads the rest straight from the engine, so its
 * result depends on when it is called.
 */
#include "app/SimulationReport.h"

#include <cmath>
#include <ostream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ReservedKeys.h"
#include "engine/services/Trace.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/ScoreManager.h"

namespace app {
namespace {

nlohmann::json Score() {
    game::ScoreManager* manager = game::ScoreManager::Instance.Get();
    // JSON null tells a scene without a score manager apart from a score of 0.
    if (!manager) return nullptr;
    return manager->Score;
}

nlohmann::json Vector(engine::Vec3 v) { return engine::FieldCodec<engine::Vec3>::Write(v); }

nlohmann::json GameFlags() {
    game::GameManager* manager = game::GameManager::Instance.Get();
    if (!manager) return nullptr;
    return {{"IsGameStarted", manager->IsGameStarted},
            {"IsGameEndingEventStarted", manager->IsGameEndingEventStarted},
            {"IsGameEnded", manager->IsGameEnded},
            {"IsGameWon", manager->IsGameWon},
            {"DistanceLeftRatio", manager->GetDistanceLeftRatio()}};
}

nlohmann::json Components(const engine::SceneObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) {
        const engine::TypeInfo* type = component->Type();
        nlohmann::json settings = nlohmann::json::object();
        // A component without type information is still listed, with an empty type name and no
        // settings.
        if (type) {
            for (const engine::FieldInfo* field : type->AllFields())
                settings[engine::SettingKeyOfField(field->name)] = field->write(*component);
        }
        nlohmann::json state = nlohmann::json::object();
        // The component fills in its own state; what it leaves out stays absent, and the default
        // is an empty object.
        component->WriteState(state);
        components.push_back({{"type", type ? type->Name() : std::string()},
                              {"enabled", component->IsEnabled()},
                              {"settings", std::move(settings)},
                              {"state", std::move(state)}});
    }
    return components;
}

nlohmann::json Objects(engine::Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    for (engine::SceneObject* object : scene.AllObjects()) {
        objects.push_back({{"id", object->FileId()},
                           {"path", object->Path()},
                           {"active", object->ActiveInHierarchy()},
                           {"activeSelf", object->ActiveSelf()},
                           {"position", Vector(object->Position())},
                           {"rotation", Vector(object->EulerAngles())},
                           {"scale", Vector(object->LossyScale())},
                           {"components", Components(*object)}});
    }
    return objects;
}

}  // namespace

// Scales to whole microseconds, rounds and scales back: 0.0166666675 becomes 16666.6675, then
// 16667, then 0.016667.
double RoundTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

std::string ObjectLabel(const engine::SceneObject& object) {
    return object.FileId().empty() ? object.Path() : object.FileId();
}

ReportTracing::ReportTracing(engine::Engine& engine, SimulationReport& report) : engine_(engine) {
    // The hooks keep references to engine and report, not copies, so both must stay alive until
    // the destructor has cleared them.
    engine::Signal::SetTraceHook([&engine, &report](const engine::Signal& signal) {
        // A signal with no owner, or one whose owner is not a component, gives null here and is
        // recorded without an object.
        const auto* owner = dynamic_cast<const engine::Component*>(signal.Owner());
        report.AddSignal(engine.GetTime().time, signal.Name(),
                         owner ? ObjectLabel(owner->Owner()) : std::string());
    });
    engine.SetSceneLoadHook([&engine, &report](const std::string& scene, const std::string* error) {
        report.AddLoad(engine.GetTime().time, scene, error);
    });
    engine::Trace::SetSink([&engine, &report](nlohmann::json entry) {
        report.AddEntry(engine.GetTime().time, std::move(entry));
    });
}

ReportTracing::~ReportTracing() {
    // Empty functions replace the hooks, so no later signal or load calls into a report that may
    // be gone. Hooks set before construction are not put back.
    engine::Signal::SetTraceHook({});
    engine::Trace::SetSink({});
    engine_.SetSceneLoadHook({});
}

void SimulationReport::AddSignal(double time, const std::string& signal, const std::string& object) {
    // Without tracing the entry is dropped here, so callers need not check the option themselves.
    if (!trace_) return;
    nlohmann::json entry = {{"t", RoundTime(time)}, {"signal", signal}};
    if (!object.empty()) entry["object"] = object;
    traceEntries_.push_back(std::move(entry));
}

void SimulationReport::AddLoad(double time, const std::string& scene, const std::string* error) {
    if (!trace_) return;
    nlohmann::json entry = {{"t", RoundTime(time)}, {"load", scene}};
    if (error) entry["error"] = *error;
    traceEntries_.push_back(std::move(entry));
}

void SimulationReport::AddEntry(double time, nlohmann::json entry) {
    if (!trace_) return;
    // Overwrites a "t" the entry already carries. The entry must be a JSON object or null, since
    // indexing another JSON type by key throws.
    entry["t"] = RoundTime(time);
    traceEntries_.push_back(std::move(entry));
}

// Leaves the collected trace in place, so it can be called repeatedly during a run, and each call
// returns everything recorded so far.
nlohmann::json SimulationReport::Build(engine::Engine& engine) const {
    const engine::Time& time = engine.GetTime();
    nlohmann::json report = {{"scene", engine.GetScene().Name()},
                             {"time", RoundTime(time.time)},
                             {"frames", time.frameCount},
                             {"physicsSteps", time.physicsStepCount},
                             {"game", GameFlags()},
                             {"score", Score()}};
    // The optional keys follow different rules: "loadError" appears only when there is a message,
    // while "trace" appears whenever tracing is on, even as an empty array.
    if (!loadError_.empty()) report["loadError"] = loadError_;
    if (trace_) report["trace"] = traceEntries_;
    if (dumpObjects_) report["objects"] = Objects(engine.GetScene());
    return report;
}

void SimulationReport::Write(engine::Engine& engine, std::ostream& out) const {
    out << Build(engine).dump() << "\n";
}

}  // namespace app
