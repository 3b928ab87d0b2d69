/*
 * Tests what the UI manager puts on screen: the level label, the progress bar, the result panels
 * and the score pop. Load builds a level from JSON, with the UI manager's references supplied by
 * each test, so leaving one out shows how the manager behaves without that element. Progress is
 * driven by moving the car between frames. Results are driven by setting the outcome and then
 * ending the run, after which the panels' active flags and the "Show" requests in the trace are
 * compared with the expected ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/presentation/UIManager.h"
#include "support/TestWorld.h"

using game::GameManager;
using game::UIManager;
using testing_support::TestWorld;

namespace {

/// A level with the HUD's managers, a car 100 units from the finish, a bar scaled (1, 0.5, 2),
/// an end panel holding a win and a lose panel, and the status lists given.
std::string Scene(const std::string& uiSettings, const std::string& statusLists = "") {
    // Both string arguments continue an open JSON object, so a non-empty one must start with a
    // comma. The end panel and both result panels start inactive, so one found active was switched
    // on by the code under test.
    return R"({"objects": [
      {"id": "gm", "components": [{"type": "GameManager", "EndTime": 0, "GameEndPosition": {"ref": "finish"}}]},
      {"id": "levels", "components": [{"type": "LevelManager", "CurrentScene": 12, "NextScene": 1}]},
      {"id": "score", "components": [{"type": "ScoreManager"}]},
      {"id": "status", "components": [{"type": "GameStatusManager")" + statusLists + R"(}]},
      {"id": "ui", "components": [{"type": "UIManager")" + uiSettings + R"(}]},
      {"id": "car"},
      {"id": "finish", "position": [0, 0, 100]},
      {"id": "hud", "components": [{"type": "Canvas"}], "children": [
        {"id": "level", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "bar-label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"id": "bar", "scale": [1, 0.5, 2], "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"id": "end", "active": false, "children": [
          {"id": "win", "active": false, "components": [{"type": "Animator"}]},
          {"id": "lose", "active": false, "components": [{"type": "Animator"}]} ]},
        {"id": "score-label", "components": [{"type": "Animator"}, {"type": "UIAnimationController"}]} ]} ]})";
}

constexpr const char* kAllElements = R"(,
  "LevelText": {"ref": "level", "component": "Text"}, "BarText": {"ref": "bar-label", "component": "Text"},
  "Bar": {"ref": "bar", "component": "RectTransform"}, "GameEndParent": {"ref": "end"},
  "YouWinUi": {"ref": "win", "component": "Animator"}, "YouLoseUi": {"ref": "lose", "component": "Animator"})";

class UIManagerTest : public ::testing::Test {
protected:
    void Load(const std::string& uiSettings, const std::string& statusLists = "") {
        world.Load(Scene(uiSettings, statusLists));
        world.Step();
        // The scene does not link the car to the game manager, so the reference is set here. The
        // bar needs it to measure the distance to the finish.
        Manager().Main = &world.Object("car");
    }
    GameManager& Manager() { return world.Get<GameManager>("gm"); }
    // Reads the object's own flag and not its parent's, so a win panel counts as active even if
    // the end panel around it were hidden.
    bool Active(const std::string& id) { return world.Object(id).ActiveSelf(); }
    engine::Vec3 BarScale() { return world.Object("bar").LocalScale(); }
    void End(bool won) {
        // The outcome has to be set before the end is requested, because the end decides which
        // panel to show. EndTime is 0 in this scene, so no frame is needed before the checks.
        Manager().SetIsGameWon(won);
        Manager().EndGameInvoker();
    }
    TestWorld world{0.02f};
};

TEST_F(UIManagerTest, LabelsShowTheLevelAndThePercentSign) {
    Load(kAllElements);
    EXPECT_EQ(world.Get<engine::Text>("level").Value, "LEVEL 12");
    EXPECT_EQ(world.Get<engine::Text>("bar-label").Value, "%");
}

TEST_F(UIManagerTest, TheBarShowsTheShareOfTheWayCoveredInItsXScaleOnly) {
    Load(kAllElements);
    world.Step();
    // Until the run starts the bar stays full; it drops to 0 on the first frame after the start,
    // with the car still at z 0.
    EXPECT_FLOAT_EQ(BarScale().x, 1.0f);  // before the start
    Manager().StartGameInvoker();
    world.Step();
    EXPECT_FLOAT_EQ(BarScale().x, 0.0f);
    // The values fit 1 - distance / 100, with the finish at z 100. At z 50 this gives 1 - 50 / 100
    // = 0.5. At z 120 the car is 20 past the finish, and since distance has no sign the bar falls
    // back to 1 - 20 / 100 = 0.8.
    struct { float z; float expected; } steps[] = {{50, 0.5f}, {100, 1.0f}, {120, 0.8f}};
    for (auto step : steps) {
        world.Object("car").SetPosition({0, 0, step.z});
        world.Step();
        EXPECT_NEAR(BarScale().x, step.expected, 1e-5f) << "car at z " << step.z;
    }
    // The scene gives the bar uneven y and z scales so that overwriting either with 1 or with the
    // progress value would be noticed.
    EXPECT_FLOAT_EQ(BarScale().y, 0.5f);
    EXPECT_FLOAT_EQ(BarScale().z, 2.0f);
}

/// One end of a run: which panels are visible after it and which panel was asked to "Show".
struct EndCase {
    const char* name;
    std::string uiSettings;
    std::string statusLists;
    bool won;
    bool endShown, winShown, loseShown;
    const char* showPlayedOn;  // the panel whose animator was asked for "Show", or ""
};

// Makes GoogleTest print the case name when a case fails.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class UIManagerEndTest : public UIManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(UIManagerEndTest, ShowsTheResultPanels) {
    const EndCase& c = GetParam();
    Load(c.uiSettings, c.statusLists);
    End(c.won);
    EXPECT_EQ(Active("end"), c.endShown);
    EXPECT_EQ(Active("win"), c.winShown);
    EXPECT_EQ(Active("lose"), c.loseShown);
    // The panels' animators have no states: an accepted request shows in the trace only.
    std::vector<std::string> shows;
    for (const auto& entry : world.EntriesOf("animation")) {
        if (entry["animation"] == "Show") shows.push_back(entry["object"].get<std::string>());
    }
    // An empty name has the terminating zero as its first character, which stands for no "Show"
    // request expected.
    EXPECT_EQ(shows, c.showPlayedOn[0] ? std::vector<std::string>{c.showPlayedOn}
                                       : std::vector<std::string>{});
}

// Leaves out the labels and the bar as well as the win panel, so tests using it also cover a UI
// manager with those references unset.
const std::string kNoWinPanel = R"(, "GameEndParent": {"ref": "end"}, "YouLoseUi": {"ref": "lose", "component": "Animator"})";

// The last two cases behave differently on purpose: an end panel named in the end list is visible
// anyway, whereas a listed win panel ends up hidden although its "Show" request was accepted.
INSTANTIATE_TEST_SUITE_P(
    Ends, UIManagerEndTest,
    ::testing::Values(
        EndCase{"AWinShowsTheEndAndWinPanels", kAllElements, "", true, true, true, false, "win"},
        EndCase{"ALossShowsTheEndAndLosePanels", kAllElements, "", false, true, false, true, "lose"},
        EndCase{"WithoutAWinPanelTheEndPanelStillShows", kNoWinPanel, "", true, true, false, false, ""},
        EndCase{"TheEndPanelShowsEvenWhenAnEndListHidesIt", kAllElements,
                R"(, "SceneObjectsToDeactivateOnEnd": [{"ref": "end"}])", true, true, true, false, "win"},
        EndCase{"AWinPanelHiddenByTheEndListStaysHidden", kAllElements,
                R"(, "SceneObjectsToDeactivateOnEnd": [{"ref": "win"}])", true, true, false, false, "win"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIManagerTest, ShowWithoutItsPanelDoesNothingAtAll) {
    Load(kNoWinPanel);
    world.Get<UIManager>("ui").ShowYouWinUi();
    // Asking for the missing win panel must not open its parent either. The end panel seen in the
    // "WithoutAWinPanel" case is therefore opened by the end of the run, not by this call.
    EXPECT_FALSE(Active("end"));
}

TEST_F(UIManagerTest, TheScoreLabelPops) {
    Load(R"(, "ScoreAnimator": {"ref": "score-label", "component": "UIAnimationController"})");
    world.Get<UIManager>("ui").PlayPop();
    auto plays = world.EntriesOf("animation");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["animation"], "Pop");
    // The animation is recorded against the object that holds the referenced controller, not the
    // one with the UI manager.
    EXPECT_EQ(plays[0]["object"], "score-label");
}

}  // namespace
