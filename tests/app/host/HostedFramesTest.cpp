#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SimulationReport.h"
#include "app/Simulator.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/services/TempFolder.h"
#include "support/TestPaths.h"

namespace {

// Any host (the window, the browser's animation frame, simulate) only calls Engine::Frame once
// per displayed frame, and a script replays through the engine itself: so N bare calls of
// Frame(dt) must give exactly the report (every object's pose and state) of a simulate run of
// N frames.
TEST(HostedFramesTest, FramesCalledOneByOneMatchASimulateRun) {
    const std::string levels = testing_support::SourceDir() + "/levels";
    const std::string input = testing_support::SourceDir() + "/tests/levels/1.win.json";
    const float frameSeconds = 1.0f / 60.0f;
    const int frames = 300;
    TempFolder simulateData, hostedData;

    std::ostringstream simulated, problems;
    int status = app::RunSimulation(
        app::ParseCommandLine({"simulate", "--levels", levels, "--scene", "1", "--seconds", "5",
                               "--input", input, "--dump-objects", "--data-dir",
                               simulateData.Path().string()}),
        simulated, problems);
    ASSERT_EQ(status, 0) << problems.str();

    app::GameSession session({levels, hostedData.Path().string(), 1, 1080, 1920});
    engine::Engine& engine = session.Engine();
    app::SimulationReport report(false, true);
    engine.LoadScene("1");
    engine.GetSystem<engine::Input>()->SetScript(
        std::make_shared<engine::InputScriptPlayer>(engine::InputScript::Load(input)));
    for (int frame = 0; frame < frames; ++frame) engine.Frame(frameSeconds);
    std::ostringstream hosted;
    report.Write(engine, hosted);

    nlohmann::json expected = nlohmann::json::parse(simulated.str());
    EXPECT_EQ(expected["frames"], frames);
    // The run has started and the car has been steered: touches reached the game.
    EXPECT_EQ(expected["game"]["IsGameStarted"], true);
    EXPECT_EQ(nlohmann::json::parse(hosted.str()), expected);
}

}  // namespace
