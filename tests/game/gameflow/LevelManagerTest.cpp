/*
 * Checks how the game moves between levels and how prefs.json carries the current level from one
 * launch to the next. DataFolder points the process-wide data directory at an empty temporary
 * folder, and LevelWorld registers a launcher scene and two levels that lead to each other. A test
 * opens a scene by name, steps some frames, then reads the scene name, the level label or the
 * saved file. The DataFolder has to come before the world, so that levels are loaded and saved in
 * the temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/services/DataDirectory.h"
#include "engine/ui/Text.h"
#include "game/gameflow/LevelManager.h"
#include "game/gameflow/Prefs.h"
#include "game/gameflow/ScoreManager.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// CurrentScene 0 makes this the launcher. The level manager is its only component, so it has no
// score and no label; nextScene is where it goes when no saved level is used.
std::string Launcher(int nextScene, bool fromLastLeftLevel) {
    return R"({"objects": [{"id": "levels", "components": [{"type": "LevelManager", "CurrentScene": 0,
      "NextScene": )" + std::to_string(nextScene) + R"(, "StartFromLastLeftLevel": )" +
           (fromLastLeftLevel ? "true" : "false") + "}]}]}";
}

// The UI manager's LevelText refers to the Text on "label", which is where the tests read back a
// value such as "LEVEL 2".
std::string Level(int number, int nextScene) {
    return R"({"objects": [
      {"id": "levels", "components": [{"type": "LevelManager", "CurrentScene": )" +
           std::to_string(number) + R"(, "NextScene": )" + std::to_string(nextScene) + R"(}]},
      {"id": "score", "components": [{"type": "ScoreManager"}]},
      {"id": "ui", "components": [{"type": "UIManager", "LevelText": {"ref": "label", "component": "Text"}}]},
      {"id": "label", "components": [{"type": "Text"}]} ]})";
}

/// A fresh data folder per test, made the process's current one.
class DataFolder {
public:
    DataFolder() {
        static int counter = 0;
        // The process id keeps test processes that run side by side apart, and the counter keeps
        // the tests within one process apart.
        root_ = fs::temp_directory_path() /
                ("ostrevant-levels-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A folder left behind by an earlier process with the same id could bring its own
        // prefs.json, so it is cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // This setting is global to the process: worlds read and write here until another
        // directory is made current.
        engine::DataDirectory::SetCurrent(engine::DataDirectory(root_));
    }
    // The tests declare the folder before their world, so the world is destroyed first and the
    // files go last.
    ~DataFolder() { fs::remove_all(root_); }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line runs.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(root_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// prefs.json parsed (null when it is not JSON).
    nlohmann::json Prefs() const { return nlohmann::json::parse(Read("prefs.json"), nullptr, false); }
    int CountStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(root_)) {
            // rfind with position 0 can match only at the start of the name, which makes it a
            // prefix test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) ++count;
        }
        return count;
    }

private:
    fs::path root_;
};

/// A world holding the launcher and levels 1 and 2 (2 leads back to 1).
class LevelWorld {
public:
    LevelWorld(bool fromLastLeftLevel = true, int launcherNext = 1) {
        // Scenes are registered under their level number as text, so NextScene 2 leads to the
        // scene named "2".
        world.AddScene("0", Launcher(launcherNext, fromLastLeftLevel));
        world.AddScene("1", Level(1, 2));
        world.AddScene("2", Level(2, 1));
    }
    /// Opens `scene` and runs a few frames, enough for the launcher to move on.
    std::string Open(const std::string& scene) {
        world.LoadByName(scene);
        world.Step(3);
        // The name can differ from the one asked for, as the launcher moves on to a level during
        // these frames.
        return world.Scene().Name();
    }
    game::LevelManager& Levels() { return world.Get<game::LevelManager>("levels"); }
    TestWorld world;
};

struct LaunchCase {
    const char* name;
    std::optional<std::string> prefsFile;  // prefs.json before the launch; none: no file
    bool fromLastLeftLevel;
    const char* expectedScene;
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class LauncherTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LauncherTest, OpensTheSavedLevelOrNextScene) {
    const LaunchCase& c = GetParam();
    DataFolder data;
    // The file is written before the world opens the launcher, which is when the saved level is
    // looked up.
    if (c.prefsFile) data.Write("prefs.json", *c.prefsFile);
    LevelWorld levels(c.fromLastLeftLevel);
    EXPECT_EQ(levels.Open("0"), c.expectedScene);
    // Entering a level saves it, so the file ends up with the level that was opened, whatever it
    // held before: a stored 7 becomes 1. The nested braces build an object with one key, not an
    // array.
    EXPECT_EQ(data.Prefs(), nlohmann::json({{"Level", std::stoi(c.expectedScene)}}));
}

// The saved level is used only when the setting is on, the number is not zero and a scene of that
// name exists. Level 7 falls back to NextScene because LevelWorld registers only "0", "1" and "2".
INSTANTIATE_TEST_SUITE_P(
    Launches, LauncherTest,
    ::testing::Values(LaunchCase{"FirstLaunchOpensNextScene", std::nullopt, true, "1"},
                      LaunchCase{"ASavedLevelIsReopened", R"({"Level": 2})", true, "2"},
                      LaunchCase{"AStoredZeroCountsAsNothingSaved", R"({"Level": 0})", true, "1"},
                      LaunchCase{"ASavedLevelWithoutASceneOpensNextScene", R"({"Level": 7})", true, "1"},
                      LaunchCase{"OffOpensNextSceneWhateverIsSaved", R"({"Level": 2})", false, "1"},
                      LaunchCase{"ACorruptPrefsFileCountsAsEmpty", "{not json", true, "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelManagerTest, ACorruptPrefsFileIsKeptAside) {
    DataFolder data;
    data.Write("prefs.json", "{not json");
    LevelWorld levels;
    EXPECT_EQ(levels.Open("0"), "1");
    // Only the prefix is compared, so the test does not depend on how the rest of the file name is
    // formed.
    EXPECT_EQ(data.CountStartingWith("prefs.json.corrupt-"), 1);
    EXPECT_EQ(data.Prefs(), nlohmann::json({{"Level", 1}}));
}

TEST(LevelManagerTest, ALauncherNeverReloadsItself) {
    DataFolder data;
    // With NextScene 0 the launcher points at itself, and with the setting off no saved level can
    // take it elsewhere.
    LevelWorld levels(false, 0);
    EXPECT_EQ(levels.Open("0"), "0");
    levels.world.Step(3);
    EXPECT_EQ(levels.world.Scene().Name(), "0");
}

TEST(LevelManagerTest, ALevelEnteredIsReopenedByTheNextLaunch) {
    DataFolder data;
    {
        // The inner scope destroys the first world, so the second launch shares nothing with it
        // but the data folder.
        LevelWorld first;
        EXPECT_EQ(first.Open("0"), "1");
        first.Levels().NextLevel();
        first.world.Step(2);
        EXPECT_EQ(first.world.Scene().Name(), "2");
        EXPECT_EQ(first.world.Get<engine::Text>("label").Value, "LEVEL 2");
    }
    LevelWorld second;
    // The launcher's NextScene is 1, so arriving in "2" shows that the saved level was used.
    EXPECT_EQ(second.Open("0"), "2");
}

TEST(LevelManagerTest, RestartReloadsTheSameLevelWithTheScoreAtZeroAndSavesItAgain) {
    DataFolder data;
    LevelWorld levels;
    levels.Open("2");
    levels.world.Get<game::ScoreManager>("score").IncreaseScore(30);
    // Overwriting the saved level with 1 makes the final check meaningful: the 2 found there can
    // only come from a save made by the restart.
    game::Prefs::SaveLevel(1);
    levels.Levels().RestartLevel();
    levels.world.Step(2);
    EXPECT_EQ(levels.world.Scene().Name(), "2");
    EXPECT_EQ(levels.world.Get<game::ScoreManager>("score").Score, 0);
    EXPECT_EQ(data.Prefs(), nlohmann::json({{"Level", 2}}));
}

TEST(LevelManagerTest, NextFromTheLastLevelGoesBackToAnEarlierOne) {
    DataFolder data;
    LevelWorld levels;
    levels.Open("2");
    // Level 2 has NextScene 1, so the number may go down as well as up.
    levels.Levels().NextLevel();
    levels.world.Step(2);
    EXPECT_EQ(levels.world.Scene().Name(), "1");
    EXPECT_EQ(levels.world.Get<engine::Text>("label").Value, "LEVEL 1");
}

}  // namespace
