#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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

void PrintTo(const LevelRun& run, std::ostream* out) {
    *out << run.name;
}

nlohmann::json Play(const LevelRun& run) {
    // A folder of this process's own: the levels save progress and append analytics lines.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("ostrevant-level-test-" + std::to_string(::getpid()));
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{"simulate",
                                       "--levels",
                                       root + "/levels",
                                       "--scene",
                                       run.scene,
                                       "--seconds",
                                       std::to_string(run.seconds),
                                       "--input",
                                       root + "/tests/levels/" + run.script,
                                       "--trace",
                                       "--dump-objects",
                                       "--data-dir",
                                       data.string()};
    std::ostringstream out, error;
    int status = app::RunSimulation(app::ParseCommandLine(arguments), out, error);
    std::filesystem::remove_all(data);
    EXPECT_EQ(status, 0) << error.str();
    return status == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json();
}

const nlohmann::json* FindObject(const nlohmann::json& report, const std::string& id) {
    for (const auto& object : report["objects"]) {
        if (object["id"] == id) return &object;
    }
    return nullptr;
}

constexpr int kLastLevel = 12;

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

    // The campaign is one chain: each level leads to the next and the last back to the first.
    const nlohmann::json* levels = FindObject(report, "levels");
    ASSERT_TRUE(levels);
    int scene = std::stoi(run.scene);
    EXPECT_EQ((*levels)["components"][0]["settings"]["NextScene"], scene == kLastLevel ? 1 : scene + 1);
}

const nlohmann::json* FindComponent(const nlohmann::json& report, const std::string& path,
                                    const std::string& type) {
    for (const auto& object : report["objects"]) {
        if (object["path"] != path) continue;
        for (const auto& component : object["components"]) {
            if (component["type"] == type) return &component;
        }
    }
    return nullptr;
}

struct DressUpRun {
    const char* name;
    const char* scene;
    const char* script;
    float seconds;
    std::vector<std::string> stickers;  // what the body draws over its paint, in order
};

void PrintTo(const DressUpRun& run, std::ostream* out) {
    *out << run.name;
}

class DressUpTest : public ::testing::TestWithParam<DressUpRun> {};

// The winning runs choose blue at the first color gate and collect more blue parts than
// yellow ones; the last spoiler gives the slot its look, the tail fin displaces the roof box,
// the paint gate repaints the body under the stickers and the gold trail replaces the fire one.
TEST_P(DressUpTest, TheWinningRunDressesTheCar) {
    const DressUpRun& run = GetParam();
    nlohmann::json report = Play({run.name, run.scene, run.script, run.seconds, {}, true});
    ASSERT_FALSE(report.is_null());
    const auto* selection = FindComponent(report, "managers-dressup", "SelectionManager");
    ASSERT_TRUE(selection);
    EXPECT_EQ((*selection)["state"]["SelectionId"], 1);
    EXPECT_EQ((*selection)["state"]["scores"], nlohmann::json::parse(R"({"1": 4, "2": 2})"));
    const auto* parts = FindComponent(report, "managers-dressup", "CarPartManager");
    EXPECT_EQ((*parts)["state"]["CollectedCarParts"], nlohmann::json::array({"tail-fin-blue"}));
    EXPECT_EQ(FindObject(report, "roof-box-blue"), nullptr);

    const auto* look = FindComponent(report, "Car/dress/spoiler-slot-look", "MeshFilter");
    ASSERT_TRUE(look);
    EXPECT_EQ((*look)["state"]["mesh"]["name"], "Spoiler");
    const auto* lookColor = FindComponent(report, "Car/dress/spoiler-slot-look", "MeshRenderer");
    const auto& blue = (*lookColor)["state"]["materials"][0]["color"];
    ASSERT_EQ(blue.size(), 4u);
    EXPECT_NEAR(blue[0].get<double>(), 0.2, 1e-6);
    EXPECT_NEAR(blue[1].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(blue[2].get<double>(), 1.0, 1e-6);

    const auto* body = FindComponent(report, "Car/dress/paint-shell", "MeshRenderer");
    ASSERT_TRUE(body);
    const auto& materials = (*body)["state"]["materials"];
    ASSERT_EQ(materials.size(), run.stickers.size() + 1);
    EXPECT_EQ(materials[0]["name"], "CarPaint");
    for (std::size_t i = 0; i < run.stickers.size(); ++i)
        EXPECT_EQ(materials[i + 1]["name"], run.stickers[i]);
    const auto& paint = materials[0]["texture"];
    EXPECT_EQ(paint["own"], true);
    EXPECT_EQ(paint["colors"].size(), 1u);  // the whole body in the paint gate's mint
    EXPECT_NEAR(paint["colors"][0]["color"][1].get<double>(), 0.95, 0.01);

    const auto* effects = FindComponent(report, "Car/dress", "CarEffectController");
    EXPECT_EQ((*effects)["state"]["active"], nlohmann::json::parse(R"({"Trail": ["Gold"]})"));
    EXPECT_GE(report["score"].get<int>(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, DressUpTest,
    ::testing::Values(
        DressUpRun{"Level1", "1", "1.win.json", 26, {"StripesSticker", "StarSticker"}},
        DressUpRun{"Level2", "2", "2.win.json", 23, {"FlameSticker"}}),
    [](const auto& info) { return std::string(info.param.name); });

/// A level run in a data folder of its own, which the run's analytics land in.
struct FreshRun {
    nlohmann::json report;
    std::vector<nlohmann::json> analytics;  // the lines of analytics.jsonl
    std::filesystem::path data;
};

/// `script` is a path under the repository; `screen` the simulated screen.
FreshRun PlayFresh(const std::string& scene, const std::string& script, float seconds,
                   const std::string& screen = "1080x1920") {
    static int runs = 0;
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("ostrevant-presentation-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(++runs));
    std::filesystem::remove_all(data);
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{
        "simulate", "--levels", root + "/levels", "--scene", scene, "--seconds",
        std::to_string(seconds), "--input", root + "/" + script, "--screen", screen, "--trace",
        "--dump-objects", "--data-dir", data.string()};
    std::ostringstream out, error;
    FreshRun run;
    run.data = data;
    EXPECT_EQ(app::RunSimulation(app::ParseCommandLine(arguments), out, error), 0) << error.str();
    if (out.str().empty()) return run;
    run.report = nlohmann::json::parse(out.str());
    std::ifstream lines(data / "analytics.jsonl");
    for (std::string line; std::getline(lines, line);) run.analytics.push_back(nlohmann::json::parse(line));
    return run;
}

struct PresentationRun {
    const char* name;
    const char* scene;
    const char* script;
    float seconds;
    bool won;
};

void PrintTo(const PresentationRun& run, std::ostream* out) { *out << run.name; }

class PresentationTest : public ::testing::TestWithParam<PresentationRun> {};

// Every coin rings and pops the score, every part cheers, the result panel shows with its
// sound, and the run's start and finish reach the analytics file.
TEST_P(PresentationTest, ARunSoundsAnimatesAndReports) {
    const PresentationRun& run = GetParam();
    FreshRun fresh = PlayFresh(run.scene, std::string("tests/levels/") + run.script, run.seconds);
    const nlohmann::json& report = fresh.report;
    ASSERT_FALSE(report.is_null());
    int coins = 0, pops = 0, cheers = 0;
    std::vector<std::string> afterTheEnd;  // sounds and animations once the outcome is known
    bool ended = false;
    for (const auto& entry : report["trace"]) {
        std::string signal = entry.value("signal", "");
        if (signal == "GameManager.OnGameWin" || signal == "GameManager.OnGameLose") ended = true;
        if (entry.contains("sound")) {
            std::string sound = entry["sound"];
            if (sound == "coin") ++coins;
            if (sound.rfind("wow", 0) == 0) ++cheers;
            if (ended) afterTheEnd.push_back(sound + " " + entry["object"].get<std::string>());
        }
        if (entry.contains("animation")) {
            if (entry["animation"] == "Pop" && entry["object"] == "score-label") ++pops;
            if (ended) afterTheEnd.push_back(entry["animation"].get<std::string>() + " " +
                                             entry["object"].get<std::string>());
        }
    }
    int score = report["score"];
    if (run.won) {
        EXPECT_GT(score, 0);
    }
    EXPECT_EQ(coins, score);
    EXPECT_EQ(pops, score);
    const auto* selection = FindComponent(report, "managers-dressup", "SelectionManager");
    ASSERT_TRUE(selection);
    int parts = 0;
    for (const auto& [id, points] : (*selection)["state"]["scores"].items()) parts += points.get<int>();
    EXPECT_EQ(cheers, parts);
    std::string panel = run.won ? "win" : "lose";
    EXPECT_EQ(afterTheEnd, (std::vector<std::string>{panel + " " + panel + "-sound",
                                                     "Show " + panel + "-panel"}));

    std::string level = run.scene;
    EXPECT_EQ(fresh.analytics,
              (std::vector<nlohmann::json>{
                  {{"event", "GameStarted"}, {"level", "Level_" + level}},
                  {{"event", "GameFinished"}, {"levelComplete", run.won},
                   {"score", static_cast<double>(score)}, {"level", level}}}));
    std::filesystem::remove_all(fresh.data);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PresentationTest,
    ::testing::Values(PresentationRun{"Level1Win", "1", "1.win.json", 26, true},
                      PresentationRun{"Level2Crash", "2", "2.crash.json", 7, false},
                      PresentationRun{"Level2Win", "2", "2.win.json", 23, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A headless run has no picture to take: pressing SAVE PHOTO (by touch, on the window test's
// 540x960 screen) saves nothing, logs nothing, and the win panel comes back and slides in again.
TEST(ScreenShotLevelTest, AHeadlessCaptureOnTheWinScreenSavesNothingAndBringsThePanelBack) {
    FreshRun fresh = PlayFresh("1", "tests/window/capture.input.json", 26.5, "540x960");
    ASSERT_FALSE(fresh.report.is_null());
    int shows = 0, presses = 0;
    for (const auto& entry : fresh.report["trace"]) {
        EXPECT_FALSE(entry.contains("log")) << entry.dump();
        if (entry.value("animation", "") == "Show" && entry["object"] == "win-panel") ++shows;
        if (entry.value("signal", "") == "Button.Clicked" && entry["object"] == "capture-button") ++presses;
    }
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(shows, 2);
    const nlohmann::json* panel = FindObject(fresh.report, "win-panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ((*panel)["active"], true);
    EXPECT_FALSE(std::filesystem::exists(fresh.data / "Images"));
    std::filesystem::remove_all(fresh.data);
}

/// What a winning run of a later level has put on the car by its end.
struct OutfitRun {
    const char* name;
    const char* scene;
    const char* script;
    float seconds;
    const char* scores;                 // the selection manager's points per color; "" without one
    std::vector<std::string> stickers;  // drawn over the paint, in order
    const char* trail;                  // the trail effect that is on
};

void PrintTo(const OutfitRun& run, std::ostream* out) {
    *out << run.name;
}

class OutfitTest : public ::testing::TestWithParam<OutfitRun> {};

// The winning routes drive through the gates and pick up the pieces their level is about:
// a route that misses one, or a prefab that stops acting, shows here.
TEST_P(OutfitTest, TheWinningRunWearsWhatItPassed) {
    const OutfitRun& run = GetParam();
    nlohmann::json report = Play({run.name, run.scene, run.script, run.seconds, {}, true});
    ASSERT_FALSE(report.is_null());
    const auto* selection = FindComponent(report, "managers-dressup", "SelectionManager");
    if (std::string(run.scores).empty()) {
        EXPECT_EQ(selection, nullptr);
    } else {
        ASSERT_TRUE(selection);
        EXPECT_EQ((*selection)["state"]["scores"], nlohmann::json::parse(run.scores));
    }
    const auto* body = FindComponent(report, "Car/dress/paint-shell", "MeshRenderer");
    ASSERT_TRUE(body);
    std::vector<std::string> stickers;
    for (const auto& material : (*body)["state"]["materials"]) stickers.push_back(material["name"]);
    ASSERT_FALSE(stickers.empty());
    EXPECT_EQ(std::vector<std::string>(stickers.begin() + 1, stickers.end()), run.stickers);
    const auto* effects = FindComponent(report, "Car/dress", "CarEffectController");
    EXPECT_EQ((*effects)["state"]["active"]["Trail"], nlohmann::json::array({run.trail}));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, OutfitTest,
    ::testing::Values(
        OutfitRun{"Level7", "7", "7.win.json", 26.5, "", {"FlameSticker"}, "Gold"},
        OutfitRun{"Level11", "11", "11.win.json", 34.5, R"({"1": 5, "2": 0})",
                  {"StripesSticker", "StarSticker"}, "Gold"},
        OutfitRun{"Level12", "12", "12.win.json", 54, R"({"1": 5, "2": 0})",
                  {"StripesSticker", "StarSticker"}, "Gold"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDeterminismTest, TheSameRunOfALevelGivesTheSameReport) {
    LevelRun run{"Level1Win", "1", "1.win.json", 26, {}, true};
    EXPECT_EQ(Play(run).dump(), Play(run).dump());
}

/// The launcher on a data folder that holds `savedPrefs` (nothing when empty).
struct LaunchCase {
    const char* name;
    const char* savedPrefs;
    std::string expectedScene;
};

void PrintTo(const LaunchCase& launch, std::ostream* out) { *out << launch.name; }

class LauncherTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LauncherTest, OpensTheLastLeftLevelAndSavesIt) {
    const LaunchCase& launch = GetParam();
    // A folder of its own per case: the shared preferences keep what they read per folder.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("ostrevant-launcher-" + std::to_string(::getpid()) + "-" + launch.name);
    std::filesystem::remove_all(data);
    if (*launch.savedPrefs) {
        std::filesystem::create_directories(data);
        std::ofstream(data / "prefs.json") << launch.savedPrefs;
    }
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{
        "simulate",  "--levels", root + "/levels", "--scene",    "0",
        "--seconds", "0.5",      "--trace",        "--data-dir", data.string()};
    std::ostringstream out, error;
    ASSERT_EQ(app::RunSimulation(app::ParseCommandLine(arguments), out, error), 0) << error.str();
    nlohmann::json report = nlohmann::json::parse(out.str());
    EXPECT_EQ(report["scene"], launch.expectedScene);
    EXPECT_EQ(report["score"], 0);
    std::vector<std::string> loads;
    for (const auto& entry : report["trace"]) {
        if (entry.contains("load")) loads.push_back(entry["load"]);
    }
    EXPECT_EQ(loads, (std::vector<std::string>{"0", launch.expectedScene}));
    std::ifstream prefs(data / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(prefs, nullptr, false),
              nlohmann::json({{"Level", std::stoi(launch.expectedScene)}}));
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    Launch, LauncherTest,
    ::testing::Values(LaunchCase{"FreshDataFolder", "", "1"},
                      LaunchCase{"SavedLevel", R"({"Level": 7})", "7"},
                      // A save from a bigger campaign, or a hand-edited one: start over.
                      LaunchCase{"SavedLevelThatDoesNotExist", R"({"Level": 99})", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameLoopTest, WinNextLoseRestartByTouchesAlone) {
    // The same script as the window test: win level 1, press Next, crash in level 2, press
    // Restart, on a 540x960 screen.
    std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("ostrevant-loop-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::string root = testing_support::SourceDir();
    std::vector<std::string> arguments{"simulate", "--levels", root + "/levels", "--scene", "0",
                                       "--screen", "540x960", "--seconds", "33.2", "--input",
                                       root + "/tests/window/loop.input.json", "--trace",
                                       "--dump-objects", "--data-dir", data.string()};
    std::ostringstream out, error;
    ASSERT_EQ(app::RunSimulation(app::ParseCommandLine(arguments), out, error), 0) << error.str();
    nlohmann::json report = nlohmann::json::parse(out.str());
    std::vector<std::string> story;  // loads, outcomes and button presses, in order
    for (const auto& entry : report["trace"]) {
        if (entry.contains("load")) story.push_back("load " + entry["load"].get<std::string>());
        std::string signal = entry.value("signal", "");
        if (signal == "GameManager.OnGameWin" || signal == "GameManager.OnGameLose" ||
            signal == "Button.Clicked") {
            story.push_back(signal + " " + entry["object"].get<std::string>());
        }
    }
    EXPECT_EQ(story, (std::vector<std::string>{"load 0", "load 1", "GameManager.OnGameWin gm",
                                               "Button.Clicked next-button", "load 2",
                                               "GameManager.OnGameLose gm",
                                               "Button.Clicked restart-button", "load 2"}));
    EXPECT_EQ(report["scene"], "2");
    EXPECT_EQ(report["score"], 0);
    EXPECT_EQ(report["game"]["IsGameStarted"], false);
    const nlohmann::json* label = FindObject(report, "level-label");
    const nlohmann::json* bar = FindObject(report, "progress-fill");
    const nlohmann::json* endPanel = FindObject(report, "end-panel");
    ASSERT_TRUE(label && bar && endPanel);
    EXPECT_EQ((*label)["components"][2]["state"]["value"], "LEVEL 2");
    EXPECT_EQ((*bar)["scale"][0], 1.0);  // full before the tap
    EXPECT_EQ((*endPanel)["active"], false);
    std::ifstream prefs(data / "prefs.json");
    EXPECT_EQ(nlohmann::json::parse(prefs, nullptr, false), nlohmann::json({{"Level", 2}}));
    std::filesystem::remove_all(data);
}

// Levels with color gates decide by the color rule, which sets the outcome again at every end
// request.
const std::vector<std::string> kFinishLineWin{"OnGameWinSet",       "OnGameEndingEventCompleted",
                                              "OnGameEndedInvoked", "OnGameWinSet",
                                              "OnGameEndedInvoked", "OnGameWinSet",
                                              "OnGameEnded",        "OnGameWin"};
// Across the line with more parts of the other color: the rule turns the finish into a loss.
const std::vector<std::string> kFinishLineLostByColor{
    "OnGameWinSet",       "OnGameEndingEventCompleted", "OnGameEndedInvoked",
    "OnGameEndedInvoked", "OnGameEnded",                "OnGameLose"};
// Without color gates the finish line sets the outcome once.
const std::vector<std::string> kFinishLineWinWithoutColorRule{
    "OnGameWinSet",       "OnGameEndingEventCompleted", "OnGameEndedInvoked",
    "OnGameEndedInvoked", "OnGameEnded",                "OnGameWin"};
const std::vector<std::string> kCrash{"OnGameEndedInvoked", "OnGameEnded", "OnGameLose"};
const std::vector<std::string> kEndingEventWin{"OnGameWinSet",
                                               "OnGameEndingEventStarted",
                                               "OnGameEndingEventCompleted",
                                               "OnGameEndedInvoked",
                                               "OnGameWinSet",
                                               "OnGameEnded",
                                               "OnGameWin"};
// The physics car has no color rule: the outcome is set once, at the arch.
const std::vector<std::string> kEndingEventWinWithoutColorRule{
    "OnGameWinSet", "OnGameEndingEventStarted", "OnGameEndingEventCompleted",
    "OnGameEndedInvoked", "OnGameEnded", "OnGameWin"};

// Every level of the campaign, with a run that wins it and one that loses it. The physics
// car's finish is the ending-event arch, so it drives on instead of stopping at the end point.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTest,
    ::testing::Values(
        LevelRun{"Level1Win", "1", "1.win.json", 26, kFinishLineWin, true},
        LevelRun{"Level1Crash", "1", "1.crash.json", 6, kCrash, false},
        LevelRun{"Level1BonusGate", "1", "1.bonus-gate.json", 25, kEndingEventWin, false},
        LevelRun{"Level2Win", "2", "2.win.json", 23, kFinishLineWin, true},
        LevelRun{"Level2Crash", "2", "2.crash.json", 7, kCrash, false},
        LevelRun{"Level3Win", "3", "3.win.json", 31.5, kEndingEventWinWithoutColorRule, false},
        LevelRun{"Level3Crash", "3", "3.crash.json", 9.4, kCrash, false},
        LevelRun{"Level4Win", "4", "4.win.json", 27, kFinishLineWinWithoutColorRule, true},
        LevelRun{"Level4Crash", "4", "4.crash.json", 5, kCrash, false},
        LevelRun{"Level5Win", "5", "5.win.json", 32, kFinishLineWinWithoutColorRule, true},
        LevelRun{"Level5Crash", "5", "5.crash.json", 13.5, kCrash, false},
        LevelRun{"Level6Win", "6", "6.win.json", 24, kFinishLineWin, true},
        LevelRun{"Level6LostByColor", "6", "6.lose.json", 24, kFinishLineLostByColor, true},
        LevelRun{"Level7Win", "7", "7.win.json", 26.5, kFinishLineWinWithoutColorRule, true},
        LevelRun{"Level7Crash", "7", "7.crash.json", 14.5, kCrash, false},
        LevelRun{"Level8Win", "8", "8.win.json", 29, kFinishLineWinWithoutColorRule, true},
        LevelRun{"Level8Crash", "8", "8.crash.json", 12, kCrash, false},
        LevelRun{"Level9Win", "9", "9.win.json", 44, kEndingEventWinWithoutColorRule, false},
        LevelRun{"Level9Crash", "9", "9.crash.json", 7.5, kCrash, false},
        LevelRun{"Level10Win", "10", "10.win.json", 27.5, kFinishLineWinWithoutColorRule, true},
        LevelRun{"Level10Crash", "10", "10.crash.json", 12, kCrash, false},
        LevelRun{"Level11Win", "11", "11.win.json", 34.5, kFinishLineWin, true},
        LevelRun{"Level11LostByColor", "11", "11.lose.json", 34.5, kFinishLineLostByColor, true},
        LevelRun{"Level12Win", "12", "12.win.json", 54, kFinishLineWin, true},
        LevelRun{"Level12GoldenGate", "12", "12.gate.json", 52, kEndingEventWin, false},
        // A crash with a yellow spoiler on a blue run: the color rule does not save it.
        LevelRun{"Level12Crash", "12", "12.crash.json", 33, kCrash, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The physics car keeps its engine torque after a crash. The blocks of its levels are walls as
// well as triggers, so the car stops at the one it hit instead of rolling on into more blocks
// and the ending arch: one end, one loss, however long the run is left to play.
TEST(PhysicsCarCrashTest, TheCarStopsAtTheBlockItHitAndTheRunEndsOnce) {
    for (const char* scene : {"3", "9"}) {
        SCOPED_TRACE(scene);
        std::string script = std::string(scene) + ".crash.json";
        nlohmann::json report = Play({"PhysicsCarCrash", scene, script.c_str(), 45, {}, false});
        ASSERT_FALSE(report.is_null());
        std::vector<std::string> outcomes;
        for (const auto& entry : report["trace"]) {
            std::string signal = entry.value("signal", "");
            if (signal == "GameManager.OnGameWin" || signal == "GameManager.OnGameLose")
                outcomes.push_back(signal);
        }
        EXPECT_EQ(outcomes, std::vector<std::string>{"GameManager.OnGameLose"});
    }
}

}  // namespace
