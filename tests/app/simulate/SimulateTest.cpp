/*
 * Runs whole simulations in-process on fixture scenes and checks the JSON reports they write.
 * Simulate puts the common options in front, parses the list, runs it with string streams and
 * returns status, report and error text. Tests then pick event times out of the trace with Times,
 * or component states out of the object dump with FindComponent. Those that read the trace pass
 * --trace, and those that read objects pass --dump-objects. The status has to be checked before
 * the report is used, because a failed run leaves the report null.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Simulator.h"
#include "support/TestPaths.h"

namespace {

struct SimulationRun {
    int status;
    // JSON null unless status is 0.
    nlohmann::json report;
    std::string error;
};

// The exception ParseCommandLine throws for a refused list is not caught here, so it leaves this
// function instead of becoming a status.
SimulationRun Simulate(const std::vector<std::string>& arguments) {
    std::vector<std::string> full{"simulate", "--levels", testing_support::SourceDir() + "/tests/fixtures",
                                  "--data-dir", "/tmp/ostrevant-simulate-test"};
    full.insert(full.end(), arguments.begin(), arguments.end());
    std::ostringstream out, error;
    int status = app::RunSimulation(app::ParseCommandLine(full), out, error);
    SimulationRun run{status, nullptr, error.str()};
    // Parsed only after success; output that is not complete JSON would make parse throw and hide
    // the error text.
    if (status == 0) run.report = nlohmann::json::parse(out.str());
    return run;
}

// Returns the times in trace order, empty if the signal was never raised. Entries of other kinds,
// such as loads and log lines, carry no signal and are passed over.
std::vector<double> Times(const nlohmann::json& trace, const std::string& signal) {
    std::vector<double> times;
    for (const auto& entry : trace) {
        if (entry.value("signal", "") == signal) times.push_back(entry["t"].get<double>());
    }
    return times;
}

TEST(SimulateTest, DelayedStartAndRepeatedEndRequests) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/game_delays.input.json";
    SimulationRun run = Simulate({"--scene", "game_delays", "--seconds", "6", "--input", input, "--trace"});
    ASSERT_EQ(run.status, 0) << run.error;
    const auto& trace = run.report["trace"];
    auto started = Times(trace, "GameManager.OnGameStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NEAR(started[0], 2.1, 0.05);
    // The requests at 3.0 and 3.5 both raise OnGameEndedInvoked, yet the game ends only once, near
    // 4.5.
    EXPECT_EQ(Times(trace, "GameManager.OnGameEndedInvoked").size(), 2u);
    auto ended = Times(trace, "GameManager.OnGameEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_NEAR(ended[0], 4.5, 0.05);
    // OnGameLose is raised inside the raise of OnGameEnded: it comes right after it.
    for (std::size_t i = 0; i < trace.size(); ++i) {
        if (trace[i].value("signal", "") == "GameManager.OnGameEnded") {
            // Guards the index below: reading past the end of a const JSON array is undefined.
            ASSERT_LT(i + 1, trace.size());
            EXPECT_EQ(trace[i + 1]["signal"], "GameManager.OnGameLose");
        }
    }
    EXPECT_EQ(run.report["game"]["IsGameEnded"], true);
    EXPECT_EQ(run.report["scene"], "game_delays");
}

TEST(SimulateTest, ACallBelongsToTheFirstFrameWhoseTimeReachesIt) {
    // The fixture's end requests are called at 3.0 and 3.5 and raise OnGameEndedInvoked at once.
    struct Case {
        const char* frameSeconds;
        std::vector<double> expected;
    };
    // With a step of 0.3 the call at 3.0 falls on frame 10, but 3.5 lies between frame 11 (3.3)
    // and frame 12 (3.6), so it is reported at 3.6. The other steps divide both times evenly: 3.5
    // is 210 frames of 1/60 or 175 of 0.02. Rounding in the frame times must not push a call one
    // frame later, as 3.3 instead of 3.0 would be far outside the tolerance.
    const Case cases[] = {{"0.016666667", {3.0, 3.5}}, {"0.3", {3.0, 3.6}}, {"0.02", {3.0, 3.5}}};
    std::string input = testing_support::SourceDir() + "/tests/fixtures/game_delays.input.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        SimulationRun run = Simulate({"--scene", "game_delays", "--seconds", "4", "--dt",
                                      c.frameSeconds, "--input", input, "--trace"});
        ASSERT_EQ(run.status, 0) << run.error;
        std::vector<double> times = Times(run.report["trace"], "GameManager.OnGameEndedInvoked");
        // Equal sizes are required first because the loop indexes both lists together.
        ASSERT_EQ(times.size(), c.expected.size());
        for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], c.expected[i], 1e-4);
    }
}

TEST(SimulateTest, ATapStartsTheRunAndAReleaseUpAndRightIsASwipeUp) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/tap_start.input.json";
    SimulationRun run = Simulate({"--scene", "tap_start", "--seconds", "1.5", "--input", input, "--trace"});
    ASSERT_EQ(run.status, 0) << run.error;
    const auto& trace = run.report["trace"];
    auto started = Times(trace, "GameManager.OnGameStarted");
    ASSERT_EQ(started.size(), 1u);
    // The start may come up to one sixtieth of a second away from the tap at 0.5; the small extra
    // term absorbs rounding.
    EXPECT_NEAR(started[0], 0.5, 1.0 / 60 + 1e-6);
    // A diagonal release counts as one direction only, so up is raised once and right not at all.
    EXPECT_EQ(Times(trace, "TouchController.OnSwipeUp").size(), 1u);
    EXPECT_EQ(Times(trace, "TouchController.OnSwipeRight").size(), 0u);
}

// Returns the first component of the given type on an object with the given id, or null if there
// is none. The pointer leads into the report itself, so the report must outlive it and stay
// unchanged.
const nlohmann::json* FindComponent(const nlohmann::json& report, const std::string& id,
                                   const std::string& type) {
    for (const auto& object : report["objects"]) {
        if (object["id"] != id) continue;
        for (const auto& component : object["components"]) {
            if (component["type"] == type) return &component;
        }
    }
    return nullptr;
}

TEST(SimulateTest, ReportsTheScoreTextValuesSignalObjectsAndLoads) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/hud_report.input.json";
    SimulationRun run = Simulate({"--scene", "hud_report", "--seconds", "0.5", "--input", input,
                                  "--trace", "--dump-objects"});
    ASSERT_EQ(run.status, 0) << run.error;
    const nlohmann::json& report = run.report;
    EXPECT_EQ(report["score"], 7);
    const nlohmann::json* scoreText = FindComponent(report, "score-label", "Text");
    const nlohmann::json* levelText = FindComponent(report, "level-label", "Text");
    // Both pointers are checked before they are dereferenced below.
    ASSERT_TRUE(scoreText && levelText);
    // A label's value is text, so "7" is compared as a string, while the score itself is the
    // number 7.
    EXPECT_EQ((*scoreText)["state"]["value"], "7");
    EXPECT_EQ((*levelText)["state"]["value"], "LEVEL 5");
    const nlohmann::json* score = FindComponent(report, "score", "ScoreManager");
    ASSERT_TRUE(score);
    EXPECT_EQ((*score)["state"]["Score"], 7);

    const auto& trace = report["trace"];
    ASSERT_FALSE(trace.empty());
    // Loading the scene is the very first entry, at time 0, ahead of any signal.
    EXPECT_EQ(trace.front(), nlohmann::json({{"t", 0.0}, {"load", "hud_report"}}));
    int changes = 0, failedLoads = 0;
    for (const auto& entry : trace) {
        if (entry.value("signal", "") == "ScoreManager.OnScoreChanged") {
            EXPECT_EQ(entry["object"], "score");
            ++changes;
        }
        // The failed load is traced with an error but does not end the run: the status is still 0,
        // the scene stays hud_report, and loadError names 99.
        if (entry.value("load", "") == "99") {
            EXPECT_TRUE(entry.contains("error"));
            ++failedLoads;
        }
    }
    EXPECT_EQ(changes, 2);  // the reset before the first frame, the increase
    EXPECT_EQ(failedLoads, 1);
    EXPECT_EQ(report["scene"], "hud_report");
    EXPECT_NE(report.value("loadError", "").find("99"), std::string::npos);
}

TEST(SimulateTest, TheScoreIsNullWithoutAScoreManager) {
    SimulationRun run = Simulate({"--scene", "tap_start", "--seconds", "0.1"});
    ASSERT_EQ(run.status, 0) << run.error;
    // Null keeps a scene without a score apart from one whose score is 0.
    EXPECT_TRUE(run.report["score"].is_null());
}

TEST(SimulateTest, TheSameArgumentsPrintTheSameReport) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/game_delays.input.json";
    std::vector<std::string> arguments{"--scene", "game_delays", "--seconds", "5", "--input", input,
                                       "--trace", "--dump-objects"};
    // Comparing the dumped text covers the trace and the objects as well, so a single differing
    // digit in any number fails the test.
    EXPECT_EQ(Simulate(arguments).report.dump(), Simulate(arguments).report.dump());
}

struct BadRun {
    const char* name;
    // Appended to the options Simulate supplies. They must get past the parser, since a refused
    // command line throws instead of giving a status.
    std::vector<std::string> arguments;
    // A fragment that the error text has to contain, not the whole message.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadRun. Without it, a failing parameter would be printed as raw bytes.
void PrintTo(const BadRun& value, std::ostream* out) { *out << value.name; }

class SimulateErrorTest : public ::testing::TestWithParam<BadRun> {};

TEST_P(SimulateErrorTest, FailsWithOneClearMessage) {
    SimulationRun run = Simulate(GetParam().arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.error.find(GetParam().expected), std::string::npos) << run.error;
}

// The expected fragments include the path to the faulty field, such as
// objects[0].components[0].StartTime, so a message that loses its position fails. The lambda at
// the end turns each name into part of the test name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Errors, SimulateErrorTest,
    ::testing::Values(
        BadRun{"EscapingName", {"--scene", "../x"}, "not allowed"},
        BadRun{"MissingScene", {"--scene", "nothing_here"}, "no such scene file"},
        BadRun{"WrongFieldType", {"--scene", "broken_field"},
               "broken_field.json: objects[0].components[0].StartTime: expected a number"},
        // Both once ended in an uncaught JSON library exception (exit 134).
        BadRun{"TemplateWhereAComponentIsExpected", {"--scene", "template_reference"},
               "template_reference.json: objects[0].components[0].YouWinEffect: object \"t\" has "
               "no component"},
        BadRun{"NumberBeyondADoubleInTheInput",
               {"--scene", "tap_start", "--input",
                testing_support::SourceDir() + "/tests/fixtures/huge_number.input.json"},
               "huge_number.input.json: input script is not valid JSON: number overflow"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(SimulateTest, AnimationRequestsAreTracedAndEachAnimatorReportsItsStates) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/animated.input.json";
    SimulationRun run = Simulate({"--scene", "animated", "--seconds", "1.2", "--input", input,
                                  "--trace", "--dump-objects"});
    ASSERT_EQ(run.status, 0) << run.error;
    std::vector<nlohmann::json> plays;
    for (const auto& entry : run.report["trace"]) {
        if (entry.contains("animation")) plays.push_back(entry);
    }
    // Exactly one animation entry is expected, the requested Show.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["animation"], "Show");
    EXPECT_EQ(plays[0]["object"], "panel");
    EXPECT_EQ(plays[0]["layer"], 0);
    EXPECT_NEAR(plays[0]["t"].get<double>(), 0.5, 0.02);
    // Components are reached by position, so this depends on their order in the fixture: the first
    // reports the animation states, the second IsShown.
    const auto& components = run.report["objects"][0]["components"];
    // Show was requested near 0.5, but the report of the 1.2 second run lists only Idle, while
    // IsShown remains true.
    EXPECT_EQ(components[0]["state"]["states"], nlohmann::json::array({"Idle"}));
    EXPECT_EQ(components[1]["state"]["IsShown"], true);
    EXPECT_EQ(run.report["objects"][0]["scale"], nlohmann::json::array({1.0, 1.0, 1.0}));
}

}  // namespace

namespace {

TEST(SimulateTest, LogLinesAreTracedWithTheirLevel) {
    std::string input = testing_support::SourceDir() + "/tests/fixtures/animated_log.input.json";
    SimulationRun run = Simulate({"--scene", "animated", "--seconds", "1", "--input", input, "--trace"});
    // Asking for a state that does not exist is only a warning, so the run still succeeds.
    ASSERT_EQ(run.status, 0) << run.error;
    std::vector<nlohmann::json> lines;
    for (const auto& entry : run.report["trace"]) {
        if (entry.contains("log")) lines.push_back(entry);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["log"], "Animator on panel: no state \"Spin\"");
    EXPECT_EQ(lines[0]["level"], "warning");
    // The tolerance of 0.02 is a little more than one frame of 1/60 second.
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.5, 0.02);
}

}  // namespace
