/*
 * Checks that play goes on in scenes that lack some of the managers. One test takes a run from
 * start to end with only a game manager and a level manager; the other calls the UI manager when
 * nothing exists to feed it. Both check what must still happen or stay as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/services/DataDirectory.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/presentation/UIManager.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Where the game reaches a manager that the scene lacks, that one step is skipped.

TEST(MissingManagersTest, ARunWithoutStatusScoreOrUiManagersGoesOn) {
    // The process id keeps test processes that run side by side out of each other's folder. The
    // folder is not created here, so saving the level has to create it.
    std::filesystem::path data = std::filesystem::temp_directory_path() /
                                 ("ostrevant-missing-managers-" + std::to_string(::getpid()));
    engine::DataDirectory::SetCurrent(engine::DataDirectory(data));
    TestWorld world;
    // CurrentScene 3 is not the launcher's 0, so set-up treats this as a level and saves it.
    world.Load(R"({"objects": [
      {"id": "gm", "components": [{"type": "GameManager", "EndTime": 0}]},
      {"id": "levels", "components": [{"type": "LevelManager", "CurrentScene": 3, "NextScene": 4}]} ]})");
    world.Step();
    game::GameManager& manager = world.Get<game::GameManager>("gm");
    manager.StartGameInvoker();
    world.Step(3);
    manager.SetIsGameWonAsWin();
    manager.EndGameInvoker();
    world.Step();
    EXPECT_TRUE(manager.IsGameEnded);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.json"));  // the level was still saved
    std::filesystem::remove_all(data);
}

TEST(MissingManagersTest, TheUiLeavesItsLabelsAloneWithoutTheManagersThatFeedThem) {
    TestWorld world;
    // The labels and the bar start with recognisable values, "level", "score" and 0.3, so that any
    // write by the UI manager would show.
    world.Load(R"({"objects": [
      {"id": "ui", "components": [{"type": "UIManager", "LevelText": {"ref": "level", "component": "Text"},
        "ScoreText": {"ref": "score", "component": "Text"}, "Bar": {"ref": "bar", "component": "RectTransform"}}]},
      {"id": "level", "components": [{"type": "Text", "Value": "level"}]},
      {"id": "score", "components": [{"type": "Text", "Value": "score"}]},
      {"id": "bar", "scale": [0.3, 1, 1], "components": [{"type": "RectTransform"}]} ]})");
    world.Step();
    game::UIManager& ui = world.Get<game::UIManager>("ui");
    ui.DisplayLevelText();
    ui.DisplayScoreText();
    ui.DisplayDistanceBar();
    // There is no level manager to pass these requests to; the two steps below leave time for a
    // scene change that must not come.
    ui.RestartLevel();
    ui.NextLevel();
    world.Step(2);
    EXPECT_EQ(world.Get<engine::Text>("level").Value, "level");
    EXPECT_EQ(world.Get<engine::Text>("score").Value, "score");
    EXPECT_FLOAT_EQ(world.Object("bar").LocalScale().x, 0.3f);
    EXPECT_EQ(world.Scene().Name(), "test");
}

}  // namespace
