#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CoverActivator.h"
#include "game/customization/CoverController.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Bear and bubble covers without animation controllers, and show / hide arches.
constexpr const char* kCovers = R"({"assets": {"materials": {"Fur": {}}}, "objects": [
  {"id": "bear", "components": [ {"type": "CoverController", "Type": "Bear"}, {"type": "BoxCollider"} ],
   "children": [ {"id": "bear-look", "components": [ {"type": "MeshFilter", "mesh": "sphere"},
                                                       {"type": "MeshRenderer", "materials": ["Fur"]} ]} ]},
  {"id": "bubble", "position": [0, 0, -20], "components": [ {"type": "CoverController", "Type": "Bubble"}, {"type": "BoxCollider"} ]},
  {"id": "show-bear", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear"} ]},
  {"id": "show-bear-2", "position": [20, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear"} ]},
  {"id": "hide-bear", "position": [30, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "CoverActivator", "Type": "Bear", "Activate": false} ]}
]})";

class CoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kCovers);
        world.Step();
    }
    void Pass(const std::string& arch, const std::string& cover) {
        world.Get<game::CoverActivator>(arch).OnTriggerEnter(world.Get<engine::BoxCollider>(cover));
    }
    bool Shown() { return world.Get<game::CoverController>("bear").IsActivated(); }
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
    EXPECT_EQ(Raised("OnCoverShown"), 2u);
    EXPECT_EQ(Raised("OnCoverHidden"), 1u);
}

TEST_F(CoverTest, AnArchIgnoresCoversOfAnotherKind) {
    Pass("show-bear", "bubble");
    EXPECT_FALSE(world.Get<game::CoverController>("bubble").IsActivated());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Raised("OnCoverShown"), 0u);
}

}  // namespace
