/*
 * Runs a table of cases that each load a small JSON scene, take it to one moment of a run and
 * check whether the object "x" ends up active. SceneFor turns the list names of a case into fields
 * of the status manager; the test body then steps once for set-up and calls the game manager to
 * start or end the run if the case needs it. Where "x" sits in two lists that pull opposite ways,
 * its final state tells which list was applied last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

using game::GameManager;
using testing_support::TestWorld;

namespace {

enum class Moment { SceneSetUp, LauncherSetUp, Start, Win, Lose };

/// One object "x", listed in some of the status manager's lists, taken through one moment.
struct StatusCase {
    const char* name;
    std::vector<std::string> lists;  // field names without the "SceneObjectsTo" prefix
    bool initiallyActive;
    Moment moment;
    bool expectedActive;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatusCase; without it a failing case would be printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

std::string SceneFor(const StatusCase& c) {
    std::string lists;
    // The list "ActivateOnWin" becomes the field "SceneObjectsToActivateOnWin" with one reference
    // to x. The leading comma is valid because the type field stands before it, and a case without
    // lists adds nothing.
    for (const std::string& list : c.lists) lists += R"(, "SceneObjectsTo)" + list + R"(": [{"ref": "x"}])";
    // Scene 0 is the launcher, where the scene lists must not run; the other moments use level
    // scene 1.
    int currentScene = c.moment == Moment::LauncherSetUp ? 0 : 1;
    return R"({"objects": [
      {"id": "gm", "components": [{"type": "GameManager", "EndTime": 0}]},
      {"id": "status", "components": [{"type": "GameStatusManager")" + lists + R"(}]},
      {"id": "levels", "components": [{"type": "LevelManager", "CurrentScene": )" +
           std::to_string(currentScene) + R"(}]},
      {"id": "x", "active": )" + (c.initiallyActive ? "true" : "false") + R"(} ]})";
}

class GameStatusManagerTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(GameStatusManagerTest, ListsApplyInTheirOrder) {
    const StatusCase& c = GetParam();
    TestWorld world;
    world.Load(SceneFor(c));
    world.Step();  // set-up: the scene lists run in a level scene
    GameManager& manager = world.Get<GameManager>("gm");
    if (c.moment == Moment::Start) manager.StartGameInvoker();
    if (c.moment == Moment::Win || c.moment == Moment::Lose) {
        // The outcome is set before the run ends because it decides between the win and the lose
        // lists.
        manager.SetIsGameWon(c.moment == Moment::Win);
        manager.EndGameInvoker();
    }
    // No step follows the start or end call, so the lists must take effect within the call itself.
    EXPECT_EQ(world.Object("x").ActiveSelf(), c.expectedActive);
}

// In WinListsRunBeforeTheEndLists x starts inactive, the win list turns it on and the end list
// turns it off again; the opposite order would leave it active.
INSTANTIATE_TEST_SUITE_P(
    Orders, GameStatusManagerTest,
    ::testing::Values(
        StatusCase{"SceneSetUpDeactivatesThenActivates",
                   {"DeactivateOnSceneStarted", "ActivateOnSceneStarted"}, false, Moment::SceneSetUp, true},
        StatusCase{"SceneSetUpDeactivates", {"DeactivateOnSceneStarted"}, true, Moment::SceneSetUp, false},
        StatusCase{"LauncherSkipsTheSceneLists", {"DeactivateOnSceneStarted"}, true,
                   Moment::LauncherSetUp, true},
        StatusCase{"StartDeactivatesThenActivates", {"DeactivateOnStart", "ActivateOnStart"}, false,
                   Moment::Start, true},
        StatusCase{"WinDeactivatesThenActivates", {"DeactivateOnWin", "ActivateOnWin"}, false,
                   Moment::Win, true},
        StatusCase{"LoseDeactivatesThenActivates", {"DeactivateOnLose", "ActivateOnLose"}, false,
                   Moment::Lose, true},
        StatusCase{"EndActivatesThenDeactivates", {"ActivateOnEnd", "DeactivateOnEnd"}, true,
                   Moment::Win, false},
        StatusCase{"WinListsRunBeforeTheEndLists", {"ActivateOnWin", "DeactivateOnEnd"}, false,
                   Moment::Win, false},
        StatusCase{"EndActivationWinsOverAWinDeactivation", {"DeactivateOnWin", "ActivateOnEnd"},
                   true, Moment::Win, true},
        StatusCase{"LoseListsRunBeforeTheEndLists", {"ActivateOnLose", "DeactivateOnEnd"}, false,
                   Moment::Lose, false},
        StatusCase{"WinListsAreNotAppliedOnALoss", {"ActivateOnWin"}, false, Moment::Lose, false},
        StatusCase{"EmptyListsChangeNothing", {}, true, Moment::Win, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
