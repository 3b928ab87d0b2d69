#include "app/Simulator.h"

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/SimulationReport.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"

namespace app {
namespace {

/// Resolves the {"ref": id} of scripted calls against the running scene.
class SceneReferences : public engine::FieldReadContext {
public:
    explicit SceneReferences(engine::Scene& scene) : scene_(scene) {}
    engine::SceneObject* FindObject(std::string_view id) override {
        engine::SceneObject* object = scene_.FindById(id);
        return object && !object->IsTemplate() ? object : nullptr;
    }
    engine::SceneObject* FindTemplate(std::string_view id) override {
        engine::SceneObject* object = scene_.FindById(id);
        return object && object->IsTemplate() ? object : nullptr;
    }
    std::shared_ptr<void> FindAsset(std::string_view kind, std::string_view name) override {
        return scene_.FindAsset(kind, name);
    }

private:
    engine::Scene& scene_;
};

std::string Describe(const engine::Json& call) { return call.dump(); }

/// Runs one scripted call: {"ref": id, "component": Type, "operation": Name[, "argument": v]}.
void RunCall(engine::Engine& engine, const engine::InputScript::CallEvent& event) {
    const engine::Json& call = event.call;
    auto text = [&](const char* key) -> std::string {
        if (!call.contains(key) || !call[key].is_string()) {
            throw std::runtime_error("input entry " + std::to_string(event.entry) + ": call needs \"" +
                                     key + "\" as a string: " + Describe(call));
        }
        return call[key].get<std::string>();
    };
    std::string id = text("ref");
    std::string typeName = text("component");
    std::string operationName = text("operation");
    std::string where = "input entry " + std::to_string(event.entry) + ": ";

    engine::SceneObject* object = engine.GetScene().FindById(id);
    if (!object || object->IsTemplate()) {
        throw std::runtime_error(where + "no object \"" + id + "\" in scene " + engine.GetScene().Name());
    }
    engine::Component* component = engine::detail::FindComponentByTypeName(*object, typeName);
    if (!component) throw std::runtime_error(where + "object \"" + id + "\" has no " + typeName);
    const engine::OperationInfo* operation = component->Type()->FindOperation(operationName);
    if (!operation) throw std::runtime_error(where + typeName + " has no operation " + operationName);
    bool hasArgument = call.contains("argument");
    if (hasArgument != (operation->argumentCount == 1)) {
        throw std::runtime_error(where + typeName + "." + operationName +
                                 (hasArgument ? " takes no argument" : " needs an \"argument\""));
    }
    SceneReferences references(engine.GetScene());
    try {
        operation->call(*component, hasArgument ? call["argument"] : engine::Json(), &references);
    } catch (const engine::FieldError& bad) {
        throw std::runtime_error(where + "bad argument: " + bad.what());
    }
}

/// Runs the script's calls inside the frame they belong to: at frame step 3, after the
/// pending OnStart calls and before the physics steps, so that they see (and the trace shows)
/// that frame's time. The first failing call stops the calls; the loop then ends the run.
class ScriptedCalls : public engine::EngineSystem {
public:
    explicit ScriptedCalls(engine::InputScriptPlayer& player) : player_(player) {}

    void Attach(engine::Engine& engine) override { engine_ = &engine; }
    void SampleInput() override {
        if (!error_.empty()) return;
        try {
            for (const auto& call : player_.TakeDueCalls(engine_->GetTime().time)) {
                RunCall(*engine_, call);
            }
        } catch (const std::runtime_error& bad) {
            error_ = bad.what();
        }
    }
    /// The failed call's message, or "".
    const std::string& Error() const { return error_; }

private:
    engine::InputScriptPlayer& player_;
    engine::Engine* engine_ = nullptr;
    std::string error_;
};

}  // namespace

int RunSimulation(const CommandLine& options, std::ostream& out, std::ostream& error) {
    std::shared_ptr<engine::InputScriptPlayer> player;
    if (!options.inputFile.empty()) {
        try {
            player = std::make_shared<engine::InputScriptPlayer>(
                engine::InputScript::Load(options.inputFile));
        } catch (const engine::InputScriptError& bad) {
            error << bad.what() << "\n";
            return 1;
        }
    }

    GameSession session({options.levels, options.dataDirectory, options.seed, options.screenWidth,
                         options.screenHeight});
    engine::Engine& engine = session.Engine();
    SimulationReport report(options.trace, options.dumpObjects);
    std::optional<ReportTracing> tracing;
    if (options.trace) tracing.emplace(engine, report);

    try {
        engine.LoadScene(options.scene);
    } catch (const engine::SceneLoadError& bad) {
        error << bad.what() << "\n";
        return 1;
    }

    // Touches go in through Input at each frame's input step; calls run right after it.
    if (auto* input = engine.GetSystem<engine::Input>()) input->SetScript(player);
    ScriptedCalls* calls =
        player ? &engine.AddSystem(std::make_unique<ScriptedCalls>(*player)) : nullptr;
    long long frames = options.FrameCount();
    engine::FrameHost host;  // headless: nothing to do around a frame
    engine::HostLoop loop(engine, host);
    for (long long frame = 0; frame < frames; ++frame) {
        loop.Frame(options.frameSeconds);
        if (calls && !calls->Error().empty()) {
            error << calls->Error() << "\n";
            return 1;
        }
    }
    if (!engine.LastLoadError().empty()) report.SetLoadError(engine.LastLoadError());
    report.Write(engine, out);
    return 0;
}

}  // namespace app
