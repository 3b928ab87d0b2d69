/*
 * Hands cover colliders to activator arches in one JSON level and checks what the covers do: their
 * flag, their renderers, the signals they raise and the animations they play. The fixture builds a
 * fresh world for each test, and no test moves an object; an arch acts because its trigger handler
 * is called directly. The bear is judged by its renderer, the diamond mainly by the "animation"
 * entries of the trace. Signals are counted by name over the whole world, so a test that expects
 * none covers all the covers at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CoverActivator.h"
#include "game/customization/CoverController.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Bear and bubble covers without animation controllers, a diamond cover with one, and show /
// hide arches.
constexpr const char* kCovers = R"({"assets": {"materials": {"Fur": {}}}, "objects": [
  {"id": "bear", "components": [ {"type": "CoverController", "Type": "Bear"}, {"type": "BoxCollider"} ],
   "children": [ {"id": "bear-look", "components": [ {"type": "MeshFilter", "mesh": "sphere"},
                                                       {"type": "MeshRenderer", "materials": ["Fur"]} ]} ]},
  {"id": "bubble", "position": [0, 0, -20], "components": [ {"type": "CoverController", "Type": "Bubble"}, {"type": "BoxCollider"} ]},
  {"id": "diamond", "position": [0, 0, -40], "components": [ {"type": "CoverController", "Type": "Diamond"},
      {"type": "BoxCollider"}, {"type": "Animator"}, {"type": "CoverAnimationController"} ], "children": [
    {"id": "diamond-look", "components": [ {"type": "MeshFilter", "mesh": "sphere"},
                                            {"type": "MeshRenderer", "materials": ["Fur"]} ]} ]},
  {"id": "show-diamond", "position": [40, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Diamond"} ]},
  {"id": "hide-diamond", "position": [50, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Diamond", "Activate": false} ]},
  {"id": "show-bear", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear"} ]},
  {"id": "show-bear-2", "position": [20, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear"} ]},
  {"id": "hide-bear", "position": [30, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear", "Activate": false} ]}
]})";

class CoverTest : public ::testing::Test {
protected:
    // The first test reads the bear right after this and expects it hidden, so the start state has
    // to be settled by the load and one step.
    void SetUp() override {
        world.Load(kCovers);
        world.Step();
    }
    // No step follows the call, so the checks after a pass rely on the handler acting before it
    // returns.
    void Pass(const std::string& arch, const std::string& cover) {
        world.Get<game::CoverActivator>(arch).OnTriggerEnter(world.Get<engine::BoxCollider>(cover));
    }
    bool Shown() { return world.Get<game::CoverController>("bear").IsActivated(); }
    // The renderer sits on the child "bear-look", not on the object with the controller, so this
    // also shows that the controller reaches its children.
    bool Drawn() { return world.Get<engine::MeshRenderer>("bear-look").IsEnabled(); }
    std::size_t Raised(const std::string& signal) {
        return world.TimesOf("CoverController." + signal).size();
    }
    TestWorld world;
};

// Without its animation controller a cover switches its renderers instead: hidden at the start,
// drawn while shown.
TEST_F(CoverTest, ShowHideShowPlaysOnceEachAndEndsShown) {
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Drawn());
    Pass("show-bear", "bear");
    Pass("show-bear-2", "bear");  // already shown: nothing
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Drawn());
    EXPECT_EQ(Raised("OnCoverShown"), 1u);
    Pass("hide-bear", "bear");
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(Drawn());
    Pass("show-bear", "bear");  // an arch stays and acts again
    EXPECT_TRUE(Shown());
    // Counts add up over the test: one show from the first arch, none from the second, one more
    // after the hide.
    EXPECT_EQ(Raised("OnCoverShown"), 2u);
    EXPECT_EQ(Raised("OnCoverHidden"), 1u);
}

// With its animation controller a cover plays "Show" and "Hide" after the flag changes; its
// renderers are left to the animation.
TEST_F(CoverTest, ACoverWithItsAnimationPlaysShowHideShow) {
    Pass("show-diamond", "diamond");
    Pass("show-diamond", "diamond");  // already shown: nothing
    Pass("hide-diamond", "diamond");
    Pass("show-diamond", "diamond");
    std::vector<std::string> plays;
    // Four passes leave three entries, in the order they were played; the repeated show must add
    // nothing.
    for (const auto& entry : world.EntriesOf("animation")) {
        EXPECT_EQ(entry["object"], "diamond");
        plays.push_back(entry["animation"]);
    }
    EXPECT_EQ(plays, (std::vector<std::string>{"Show", "Hide", "Show"}));
    EXPECT_TRUE(world.Get<game::CoverController>("diamond").IsActivated());
    EXPECT_TRUE(world.Get<engine::MeshRenderer>("diamond-look").IsEnabled());
}

// The bear's flag is checked as well as the bubble's: the arch must neither show the cover that
// touched it nor look up the one of its own kind.
TEST_F(CoverTest, AnArchIgnoresCoversOfAnotherKind) {
    Pass("show-bear", "bubble");
    EXPECT_FALSE(world.Get<game::CoverController>("bubble").IsActivated());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Raised("OnCoverShown"), 0u);
}

}  // namespace
