/*
 * Turns the script entries due in a frame into operations on components of the running scene.
 * SampleInput takes the due calls from the player and hands each to RunCall, which looks up
 * object, component and operation by name and throws on the first that does not fit. SampleInput
 * keeps that message in error_, which also serves as the stop flag for later frames.
 */
#include "app/ScriptedCalls.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"

namespace app {
namespace {

/// Resolves the {"ref": id} of scripted calls against the running scene.
class SceneReferences : public engine::FieldReadContext {
public:
    explicit SceneReferences(engine::Scene& scene) : scene_(scene) {}
    engine::SceneObject* FindObject(std::string_view id) override {
        // Objects and templates share one id lookup, so each finder returns null for an id that
        // belongs to the other kind.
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
    // Reads a required string key; a missing key and a value of another type end in the same
    // message, which quotes the whole call.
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
    // An argument must be present exactly when the operation takes one: a call with "argument" to
    // an operation whose count is 0 fails, and so does a call without it when the count is 1.
    if (hasArgument != (operation->argumentCount == 1)) {
        throw std::runtime_error(where + typeName + "." + operationName +
                                 (hasArgument ? " takes no argument" : " needs an \"argument\""));
    }
    SceneReferences references(engine.GetScene());
    try {
        operation->call(*component, hasArgument ? call["argument"] : engine::Json(), &references);
    } catch (const engine::FieldError& bad) {
        // Rethrown as a runtime_error, the type SampleInput catches, with the entry number added.
        throw std::runtime_error(where + "bad argument: " + bad.what());
    }
}

}  // namespace

void ScriptedCalls::SampleInput() {
    if (!error_.empty()) return;
    try {
        double now = engine_->GetTime().time;
        for (const auto& call : player_.TakeDueCalls(now)) {
            RunCall(*engine_, call);
            // Recorded only after RunCall has returned, so a failing call never reaches the
            // recording.
            if (recorder_) recorder_->RecordCall(now, call.call);
        }
    } catch (const std::runtime_error& bad) {
        // Leaving the loop this way also skips the calls still due in this frame.
        error_ = bad.what();
    }
}

}  // namespace app
