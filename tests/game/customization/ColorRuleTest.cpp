/*
 * Checks how color gates choose an id for the player and how the points per id then decide the
 * result. Gates register their color under their id with the selection manager, and the first one
 * the car passes sets and locks the chosen id. At the end of a run the points of that id are
 * weighed against those of the others, and the outcome replaces the win or loss the game had so
 * far. The parameterized cases test that comparison alone on hand-filled lists, while the last two
 * tests carry it through to the game manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/customization/SelectionIdSetter.h"
#include "game/customization/SelectionManager.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Obstacle.h"
#include "support/TestWorld.h"

using game::SelectionColor;
using game::SelectionManager;
using testing_support::TestWorld;

namespace {

// Two color gates (ids 1 and 2, red and green), an obstacle, a car and the managers.
constexpr const char* kColorLevel = R"({"objects": [
  {"id": "gm", "components": [ {"type": "GameManager", "EndTime": 0.5} ]},
  {"id": "sm", "components": [ {"type": "SelectionManager", "WinAccordingToColorCollection": true,
      "DefaultColor": [0.5, 0.5, 0.5, 1],
      "SelectionColors": [ {"Id": 3, "color": [0, 0, 1, 1]} ]} ]},
  {"id": "car", "components": [ {"type": "Car"}, {"type": "BoxCollider"} ]},
  {"id": "walker", "position": [0, 0, -20], "components": [ {"type": "BoxCollider"} ]},
  {"id": "gate-1", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "ColorChanger", "ChangeColorTo": [1, 0, 0, 1]}, {"type": "SelectionIdSetter", "SelectionId": 1} ]},
  {"id": "gate-2", "position": [20, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "ColorChanger", "ChangeColorTo": [0, 1, 0, 1]}, {"type": "SelectionIdSetter", "SelectionId": 2} ]},
  {"id": "gate-3", "position": [30, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "ColorChanger", "ChangeColorTo": [1, 1, 0, 1]}, {"type": "SelectionIdSetter", "SelectionId": 3} ]},
  {"id": "block", "position": [40, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true}, {"type": "Obstacle"} ]}
]})";

class ColorRuleTest : public ::testing::Test {
protected:
    // The step after loading lets the gates register their colors, so each test starts with the
    // manager's list already filled.
    void SetUp() override {
        world.Load(kColorLevel);
        world.Step();
    }
    SelectionManager& Manager() { return world.Get<SelectionManager>("sm"); }
    engine::Collider& Car() { return world.Get<engine::BoxCollider>("car"); }
    // Calls the gate's handler with the car's collider and then steps, because the removal of the
    // setter is checked only after a frame.
    void Pass(const std::string& gate) {
        world.Get<game::SelectionIdSetter>(gate).OnTriggerEnter(Car());
        world.Step();
    }
    TestWorld world{0.02f};
};

TEST_F(ColorRuleTest, GatesRegisterTheirColorsAndAnEntryListedInAdvanceWins) {
    const auto& colors = Manager().SelectionColors;
    // One entry is listed in the scene, and gates 1 and 2 add one each. Gate 3 adds none, since id
    // 3 is already there, and the listed blue is kept.
    ASSERT_EQ(colors.size(), 3u);
    EXPECT_EQ(colors[0].Id, 3);
    EXPECT_EQ(colors[0].color, (engine::Rgba{0, 0, 1, 1}));  // not the yellow of gate 3
    EXPECT_EQ(Manager().GetSelectionColor(2), (engine::Rgba{0, 1, 0, 1}));
    // An id without an entry gets the manager's default color, here the grey from the scene.
    EXPECT_EQ(Manager().GetSelectionColor(9), (engine::Rgba{0.5f, 0.5f, 0.5f, 1}));
}

// No gate passed means id 0; the first gate chooses and locks, later gates only lose their
// setter; anything but the car leaves a gate as it is.
TEST_F(ColorRuleTest, TheFirstGatePassedChoosesAndLocksTheId) {
    EXPECT_EQ(Manager().SelectionId(), 0);
    EXPECT_FALSE(Manager().IsLocked());
    // The walker has a collider but no Car component, so this contact must neither choose an id
    // nor use up the gate.
    world.Get<game::SelectionIdSetter>("gate-2").OnTriggerEnter(
        world.Get<engine::BoxCollider>("walker"));
    world.Step();
    EXPECT_EQ(Manager().SelectionId(), 0);
    ASSERT_NE(world.Object("gate-2").GetComponent<game::SelectionIdSetter>(), nullptr);

    Pass("gate-2");
    EXPECT_EQ(Manager().SelectionId(), 2);
    EXPECT_TRUE(Manager().IsLocked());
    // The second gate loses its setter like the first, but the id stays at 2 and no further event
    // is raised, which is why a single one is counted below.
    Pass("gate-1");
    EXPECT_EQ(Manager().SelectionId(), 2);
    EXPECT_EQ(world.Object("gate-1").GetComponent<game::SelectionIdSetter>(), nullptr);
    EXPECT_EQ(world.TimesOf("SelectionManager.OnSelectionIdSet").size(), 1u);
}

struct RuleCase {
    const char* name;
    // Need not occur among the entries; one case picks an id that has none.
    int chosen;
    std::vector<SelectionColor> entries;  // {Id, color} with Score set below
    // Runs parallel to the entries and must be at least as long, since the test reads both with
    // the same index.
    std::vector<int> scores;
    bool won;
};

// GoogleTest finds this overload through the namespace of the type and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const RuleCase& value, std::ostream* out) {
    *out << value.name;
}

class ColorRuleCases : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ColorRuleCases, ChosenPointsAgainstAllOthers) {
    TestWorld world;
    world.Load(R"({"objects": [ {"id": "sm", "components": [ {"type": "SelectionManager"} ]} ]})");
    auto& manager = world.Get<SelectionManager>("sm");
    for (std::size_t i = 0; i < GetParam().entries.size(); ++i) {
        // The parameter is const, so the score is set on a copy, which then goes into the
        // manager's list directly instead of through a gate.
        SelectionColor entry = GetParam().entries[i];
        entry.Score = GetParam().scores[i];
        manager.SelectionColors.push_back(entry);
    }
    manager.SetSelectionId(GetParam().chosen);
    EXPECT_EQ(manager.IsWonAccordingToSelection(), GetParam().won);
}

// Fills the color of the entries, which is the same in every case because only ids and scores are
// varied.
const engine::Rgba kAny{1, 1, 1, 1};

// A case is won when the chosen points are not behind: 4 against 4 wins, 2 against 3 loses. In the
// first case the others total 2 + 1 = 3, so 3 still wins as a tie when they are added together. A
// chosen id without an entry counts as 0, which loses to a single point. The generated names must
// be unique and limited to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rule, ColorRuleCases,
    ::testing::Values(
        RuleCase{
            "ThreeAgainstTwoAndOneWins", 1, {{1, kAny}, {2, kAny}, {3, kAny}}, {3, 2, 1}, true},
        RuleCase{"TwoAgainstThreeLoses", 1, {{1, kAny}, {2, kAny}}, {2, 3}, false},
        RuleCase{"ATieWins", 2, {{1, kAny}, {2, kAny}}, {4, 4}, true},
        RuleCase{"AnEmptyListWins", 1, {}, {}, true},
        RuleCase{"NothingCollectedWins", 1, {{1, kAny}, {2, kAny}}, {0, 0}, true},
        RuleCase{"IdZeroCountsAsChosenWithoutAGate", 0, {{0, kAny}, {1, kAny}}, {2, 1}, true},
        RuleCase{"ChosenIdWithoutEntryLosesToAnyPoint", 5, {{1, kAny}}, {1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The car dies on an obstacle while its color leads: the rule turns the end into a win.
TEST_F(ColorRuleTest, AnObstacleDeathWithTheChosenColorAheadEndsAsAWin) {
    // Makes id 1 the chosen one. The three increases that follow put it ahead by 2 to 1 before the
    // car hits the obstacle.
    Pass("gate-1");
    Manager().IncreaseSelection(1);
    Manager().IncreaseSelection(1);
    Manager().IncreaseSelection(2);
    world.Get<game::Obstacle>("block").OnTriggerEnter(Car());
    // The end time in this level is 0.5 s, so running for a full second gets past it before the
    // result is read.
    world.RunFor(1.0f);
    auto& game = world.Get<game::GameManager>("gm");
    EXPECT_TRUE(game.IsGameEnded);
    EXPECT_TRUE(game.IsGameWon);
    EXPECT_EQ(world.TimesOf("GameManager.OnGameWin").size(), 1u);
    EXPECT_TRUE(world.TimesOf("GameManager.OnGameLose").empty());
}

TEST_F(ColorRuleTest, TheRuleTurnsAWonFinishIntoALossWhenTheOthersLead) {
    Pass("gate-1");
    Manager().IncreaseSelection(2);
    auto& game = world.Get<game::GameManager>("gm");
    // The win is set before the end is invoked, so the rule has a result to overturn: the chosen
    // id 1 has 0 points against 1 for id 2.
    game.SetIsGameWonAsWin();
    game.EndGameInvoker();
    world.RunFor(1.0f);
    EXPECT_FALSE(game.IsGameWon);
    EXPECT_EQ(world.TimesOf("GameManager.OnGameLose").size(), 1u);
}

}  // namespace
