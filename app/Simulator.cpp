/*
 * Plays a scene for a fixed number of equal frames without a window and prints the report at the
 * end. The input script is parsed before the session is built, so a bad file fails early. Each
 * failure writes its reason to the error stream and returns 1 without printing a report.
 */
#include "app/Simulator.h"

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>

#include "app/GameSession.h"
#include "app/ScriptedCalls.h"
#include "app/SimulationReport.h"
#include "engine/core/SceneLoadError.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"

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
    std::optional<ReportTracing> tracing;
    // Hooked up before LoadScene so that the trace includes what the load itself raises. Declared
    // after session and report, tracing is destroyed before both.
    if (options.trace) tracing.emplace(engine, report);

    try {
        engine.LoadScene(options.scene);
    } catch (const engine::SceneLoadError& bad) {
        error << bad.what() << "\n";
        return 1;
    }

    // Touches go in through Input at each frame's input step; calls run right after it.
    if (auto* input = engine.GetSystem<engine::Input>()) input->SetScript(player);
    // The system keeps only a reference to the player; the local shared pointer, declared before
    // the session, outlives it.
    ScriptedCalls* calls =
        player ? &engine.AddSystem(std::make_unique<ScriptedCalls>(*player)) : nullptr;
    long long frames = options.FrameCount();
    engine::FrameHost host;  // headless: nothing to do around a frame
    engine::HostLoop loop(engine, host);
    for (long long frame = 0; frame < frames; ++frame) {
        loop.Frame(options.frameSeconds);
        // Checked after every frame, so the run ends with the frame whose call failed.
        if (calls && !calls->Error().empty()) {
            error << calls->Error() << "\n";
            return 1;
        }
    }
    // A load error the engine holds at this point goes into the report, and the status stays 0.
    if (!engine.LastLoadError().empty()) report.SetLoadError(engine.LastLoadError());
    report.Write(engine, out);
    return 0;
}

}  // namespace app
