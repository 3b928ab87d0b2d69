/*
 * Checks that input recorded during a hosted run reproduces that run. The test writes a script,
 * plays it through a HostLoop while a PlayRecording takes down touches and calls, and saves the
 * result. It then simulates script and recording separately and compares the two reports. Screen
 * size, scene and run length have to agree between the hosted part and SimulatedTrace.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/PlayRecording.h"
#include "app/ScriptedCalls.h"
#include "app/Simulator.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"
#include "engine/services/TempFolder.h"
#include "support/TestPaths.h"

namespace {

nlohmann::json SimulatedTrace(const std::string& input, const std::string& data) {
    std::ostringstream out, error;
    int status = app::RunSimulation(
        app::ParseCommandLine({"simulate", "--levels", testing_support::SourceDir() + "/levels",
                               "--scene", "1", "--screen", "540x960", "--seconds", "26",
                               "--input", input, "--trace", "--dump-objects", "--data-dir",
                               data}),
        out, error);
    // EXPECT rather than ASSERT, because the fatal form needs a function that returns void. A
    // failed run yields null instead of parsing its output.
    EXPECT_EQ(status, 0) << error.str();
    return status == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
}

// A hosted run records its input the way `play --record` does (a script played in, touches
// and calls written down at each frame's time); `simulate` of the recording must tell the same
// story, frame for frame, as `simulate` of the script itself.
TEST(RecordedRunTest, TheRecordingReplaysToTheSameTraceAsTheScriptItCameFrom) {
    TempFolder folder;
    std::string script = (folder.Path() / "script.json").string();
    std::string recording = (folder.Path() / "recording.json").string();
    {
        nlohmann::json entries = nlohmann::json::parse(
            std::ifstream(testing_support::SourceDir() + "/tests/window/loop.input.json"));
        // The script file supplies touches; this adds a call, so that the recorder has both kinds
        // of input to write down.
        entries.push_back({{"t", 9.0},
                           {"call",
                            {{"ref", "managers"}, {"component", "ScoreManager"},
                             {"operation", "IncreaseScore"}, {"argument", 5}}}});
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded below.
        std::ofstream(script) << entries.dump();
    }

    {
        // The hosted run and the two simulations each get their own data folder, so progress saved
        // by one cannot change the start of another.
        app::GameSession session({testing_support::SourceDir() + "/levels",
                                  (folder.Path() / "hosted").string(), 1, 540, 960});
        engine::Engine& engine = session.Engine();
        engine.LoadScene("1");
        app::PlayRecording record(recording, engine);
        auto player =
            std::make_shared<engine::InputScriptPlayer>(engine::InputScript::Load(script));
        engine.GetSystem<engine::Input>()->SetScript(player);
        // Touches and calls come from the same player, so both follow one script.
        engine.AddSystem(std::make_unique<app::ScriptedCalls>(*player)).SetRecorder(record.Recorder());
        engine::FrameHost host;
        engine::HostLoop loop(engine, host);
        // 26 * 60 = 1560 frames of 1/60 s match the 26 seconds in SimulatedTrace; a shorter loop
        // could leave later input out of the recording.
        for (int frame = 0; frame < 26 * 60; ++frame) loop.Frame(1.0f / 60.0f);
        std::ostringstream out, error;
        ASSERT_EQ(record.Save(out, error), 0) << error.str();
        // The saved recording's message has to offer a command with this run's screen size and
        // file.
        EXPECT_NE(out.str().find("--screen 540x960 --input " + recording), std::string::npos)
            << out.str();
    }

    nlohmann::json original = SimulatedTrace(script, (folder.Path() / "a").string());
    nlohmann::json replayed = SimulatedTrace(recording, (folder.Path() / "b").string());
    // The run got somewhere: won, and the call's points counted.
    bool won = false;
    // Entries without a signal, such as scene loads, read as an empty string. Two failed
    // simulations would compare equal as null, but then no win is found here.
    for (const auto& entry : original["trace"]) won |= entry.value("signal", "") == "GameManager.OnGameWin";
    EXPECT_TRUE(won);
    EXPECT_EQ(replayed, original);
}

}  // namespace
