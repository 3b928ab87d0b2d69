#pragma once

#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputScript.h"

namespace engine {
class InputRecorder;
class InputScriptPlayer;
}

namespace app {

/// Runs an input script's calls ({"ref": id, "component": Type, "operation": Name
/// [, "argument": v]}) inside the frame they belong to: at frame step 3, after the pending
/// OnStart calls and before the physics steps, so that they see (and a trace shows) that
/// frame's time. `simulate` and scripted `play` runs both add it after setting the script on
/// Input, so touches of a frame go in before its calls.
///
/// The first failing call (an object, component or operation that does not exist, a bad
/// argument) stops the calls and is kept in Error(); the host then ends the run with it.
class ScriptedCalls : public engine::EngineSystem {
public:
    /// `player` must outlive the system (the host keeps the shared player alive).
    explicit ScriptedCalls(engine::InputScriptPlayer& player) : player_(player) {}

    void Attach(engine::Engine& engine) override { engine_ = &engine; }
    void SampleInput() override;

    /// Writes down each call that ran, with its frame's time (null: none).
    void SetRecorder(std::shared_ptr<engine::InputRecorder> recorder) {
        recorder_ = std::move(recorder);
    }

    /// The failed call's message, or "".
    const std::string& Error() const { return error_; }

private:
    engine::InputScriptPlayer& player_;
    engine::Engine* engine_ = nullptr;
    std::shared_ptr<engine::InputRecorder> recorder_;
    std::string error_;
};

}  // namespace app
