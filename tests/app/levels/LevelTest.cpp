#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/Simulator.h"
#include "support/TestPaths.h"

namespace {

/// One level played headless with one of the input scripts under tests/levels.
struct LevelRun {
    const char* name;
    const char* scene;
    const char* script;
    float seconds;
    std::vector<std::string> expectedEnd;  // GameManager signals after OnGameStarted, in order
    bool endsAtEndPoint;
};

void PrintTo(const LevelRun& run, std::ostream* out) { *out << run.name; }

nlohmann::json Play(const LevelRun& run) {
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{"simulate", "--levels", root + "/levels", "--scene", run.scene,
                                       "--seconds", std::to_string(run.seconds), "--input",
                                       root + "/tests/levels/" + run.script, "--trace",
                                       "--dump-objects", "--data-dir", "/tmp/ostrevant-level-test"};
    std::ostringstream out, error;
    int status = app::RunSimulation(app::ParseCommandLine(arguments), out, error);
    EXPECT_EQ(status, 0) << error.str();
    return status == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
}

const nlohmann::json* FindObject(const nlohmann::json& report, const std::string& id) {
    for (const auto& object : report["objects"]) {
        if (object["id"] == id) return &object;
    }
    return nullptr;
}

class LevelTest : public ::testing::TestWithParam<LevelRun> {};

TEST_P(LevelTest, PlaysToItsEnd) {
    const LevelRun& run = GetParam();
    nlohmann::json report = Play(run);
    ASSERT_FALSE(report.is_null());
    std::vector<std::string> signals;
    for (const auto& entry : report["trace"]) {
        if (!entry.contains("signal")) continue;  // scene loads
        std::string signal = entry["signal"];
        if (signal.rfind("GameManager.", 0) == 0) signals.push_back(signal.substr(12));
    }
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(signals.front(), "OnGameStarted");
    std::vector<std::string> end(signals.begin() + 1, signals.end());
    EXPECT_EQ(end, run.expectedEnd);
    EXPECT_EQ(report["game"]["IsGameEnded"], true);

    const nlohmann::json* car = FindObject(report, "car");
    const nlohmann::json* endPoint = FindObject(report, "end-point");
    ASSERT_TRUE(car && endPoint);
    bool atEndPoint = (*car)["position"] == (*endPoint)["position"];
    EXPECT_EQ(atEndPoint, run.endsAtEndPoint) << (*car)["position"].dump();
}

TEST(LevelDeterminismTest, TheSameRunOfALevelGivesTheSameReport) {
    LevelRun run{"Level1Win", "1", "1.win.json", 18, {}, true};
    EXPECT_EQ(Play(run).dump(), Play(run).dump());
}

TEST(LauncherTest, FirstLaunchOpensLevelOneAndSavesIt) {
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ostrevant-launcher-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{"simulate", "--levels", root + "/levels", "--scene", "0",
                                       "--seconds", "0.5", "--trace", "--data-dir", data.string()};
    std::ostringstream out, error;
    ASSERT_EQ(app::RunSimulation(app::ParseCommandLine(arguments), out, error), 0) << error.str();
    nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["scene"], "1");
    EXPECT_EQ(report["score"], 0);
    std::vector<std::string> loads;
    for (const auto& entry : report["trace"]) {
        if (entry.contains("load")) loads.push_back(entry["load"]);
    }
    EXPECT_EQ(loads, (std::vector<std::string>{"0", "1"}));
    std::ifstream prefs(data / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(prefs, nullptr, false), nlohmann::json({{"Level", 1}}));
    std::filesystem::remove_all(data);
}

const std::vector<std::string> kFinishLineWin{"OnGameWinSet", "OnGameEndingEventCompleted",
                                              "OnGameEndedInvoked", "OnGameEndedInvoked",
                                              "OnGameEnded", "OnGameWin"};
const std::vector<std::string> kCrash{"OnGameEndedInvoked", "OnGameEnded", "OnGameLose"};
const std::vector<std::string> kEndingEventWin{"OnGameWinSet", "OnGameEndingEventStarted",
                                               "OnGameEndingEventCompleted", "OnGameEndedInvoked",
                                               "OnGameEnded", "OnGameWin"};

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTest,
    ::testing::Values(LevelRun{"Level1Win", "1", "1.win.json", 18, kFinishLineWin, true},
                      LevelRun{"Level1Crash", "1", "1.crash.json", 6, kCrash, false},
                      LevelRun{"Level1BonusGate", "1", "1.bonus-gate.json", 17, kEndingEventWin, false},
                      LevelRun{"Level2Win", "2", "2.win.json", 23, kFinishLineWin, true},
                      LevelRun{"Level2Crash", "2", "2.crash.json", 7, kCrash, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
