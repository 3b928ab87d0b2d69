#include "app/Simulator.h"

#include <cmath>
#include <memory>
#include <ostream>

#include "app/GameSession.h"
#include "app/ScriptedCalls.h"
#include "app/SimulationReport.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/Signal.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"
#include "engine/services/Trace.h"

namespace app {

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
    if (options.trace) {
        engine::Signal::SetTraceHook([&](const engine::Signal& signal) {
            const auto* owner = dynamic_cast<const engine::Component*>(signal.Owner());
            report.AddSignal(engine.GetTime().time, signal.Name(),
                             owner ? ObjectLabel(owner->Owner()) : std::string());
        });
        engine.SetSceneLoadHook([&](const std::string& scene, const std::string* loadError) {
            report.AddLoad(engine.GetTime().time, scene, loadError);
        });
        engine::Trace::SetSink([&](nlohmann::json entry) {
            report.AddEntry(engine.GetTime().time, std::move(entry));
        });
    }
    struct StopTracing {
        ~StopTracing() {
            engine::Signal::SetTraceHook({});
            engine::Trace::SetSink({});
        }
    } stopTracing;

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
