/*
 * Takes a car through sticker gates and checks the material lists of its two renderers. Slot 0
 * holds the base and the stickers follow it; a sticker gate replaces the earlier stickers and puts
 * the initial base back, while a base-swapping gate changes slot 0 and leaves the stickers alone.
 * The order of the gates therefore decides the result. Gates are passed by calling their trigger
 * handler, and the outcome is read from material names and from the OnMaterialAdded signals in the
 * trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/MaterialChanger.h"
#include "game/customization/MaterialController.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// A car body of two renderers, sticker gates A (a1, a2) and B (b1, with its show animation), a
// base-swapping gate C (c1).
constexpr const char* kStickerLevel = R"({
  "assets": {"materials": {"Body": {"color": [1, 1, 1, 1]}, "a1": {"blend": "alpha"},
      "a2": {"blend": "alpha"}, "b1": {"blend": "alpha"}, "c1": {"color": [0, 0, 1, 1]}}},
  "objects": [
  {"id": "car", "components": [ {"type": "BoxCollider"},
      {"type": "MaterialController", "Mesh": [ {"ref": "body"}, {"ref": "hood"} ]} ], "children": [
    {"id": "body", "components": [ {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["Body"]} ]},
    {"id": "hood", "components": [ {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["Body"]} ]} ]},
  {"id": "walker", "position": [0, 0, -20], "components": [ {"type": "BoxCollider"} ]},
  {"id": "gate-a", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "MaterialChanger", "AddingSticker": ["a1", "a2"], "SetMaterialColor": true, "MaterialColor": [1, 0, 1, 1]} ]},
  {"id": "gate-b", "position": [20, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true}, {"type": "MaterialChanger", "AddingSticker": ["b1"],
       "Animation": {"ref": "gate-b", "component": "AnimationController"}},
      {"type": "Animator"}, {"type": "AnimationController"} ]},
  {"id": "gate-c", "position": [30, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
      {"type": "MaterialChanger", "AddingSticker": ["c1"], "ChangeInitialMaterial": true} ]}
]})";

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kStickerLevel);
        world.Step();
    }
    void Pass(const std::string& gate, const std::string& who = "car") {
        world.Get<game::MaterialChanger>(gate).OnTriggerEnter(world.Get<engine::BoxCollider>(who));
    }
    // Names come in slot order with the base first, so comparing the lists checks the layering as
    // well as the contents.
    std::vector<std::string> Drawn(const std::string& renderer) {
        std::vector<std::string> names;
        for (const auto& material : world.Get<engine::MeshRenderer>(renderer).GetSharedMaterials())
            names.push_back(material->Name());
        return names;
    }
    // Counts from the start of the test, so each expected number includes the gates passed before.
    std::size_t Added() { return world.TimesOf("MaterialController.OnMaterialAdded").size(); }
    TestWorld world{0.02f};
};

using Names = std::vector<std::string>;

TEST_F(MaterialTest, AStickerGateOfNMaterialsRaisesNPlusOneTimesAndLaysThemOverTheBase) {
    Pass("gate-a");
    // Two stickers give 2 + 1 raises; having two renderers does not double them.
    EXPECT_EQ(Added(), 3u);
    EXPECT_EQ(Drawn("body"), (Names{"Body", "a1", "a2"}));
    EXPECT_EQ(Drawn("hood"), (Names{"Body", "a1", "a2"}));
    auto& body = world.Get<engine::MeshRenderer>("body");
    // Slot 1 is "a1", which has no colour of its own in the level, so this value comes from the
    // gate.
    EXPECT_EQ(body.GetSharedMaterials()[1]->Color(),
              (engine::Rgba{1, 0, 1, 1}));  // the gate's tint
    Pass("gate-b");
    EXPECT_EQ(Drawn("body"), (Names{"Body", "b1"}));
    // The 3 from gate A plus 1 + 1 for the single sticker of gate B.
    EXPECT_EQ(Added(), 5u);
}

TEST_F(MaterialTest, ABaseSwapKeepsTheStickersAndALaterStickerGateRestoresTheInitialBase) {
    // Kept before any gate is passed, so the last check can compare the material itself and not
    // just its name.
    auto initial = world.Get<game::MaterialController>("car").InitialMaterial[0];
    Pass("gate-a");
    Pass("gate-c");
    // The 3 from gate A plus a single raise for the base swap, which does not follow the N + 1
    // rule.
    EXPECT_EQ(Added(), 4u);
    EXPECT_EQ(Drawn("body"), (Names{"c1", "a1", "a2"}));
    Pass("gate-b");
    EXPECT_EQ(Drawn("body"), (Names{"Body", "b1"}));
    EXPECT_EQ(world.Get<engine::MeshRenderer>("body").GetSharedMaterial(), initial);
}

TEST_F(MaterialTest, AGateActsOnceAndOnlyForTheCarsController) {
    Pass("gate-a", "walker");
    EXPECT_EQ(Added(), 0u);
    Pass("gate-b");
    Pass("gate-b");  // not even its animation again
    // One sticker gives 1 + 1 raises; a second action of the gate would make it 4.
    EXPECT_EQ(Added(), 2u);
    EXPECT_EQ(Drawn("body"), (Names{"Body", "b1"}));
    auto shows = world.EntriesOf("animation");
    // Must stop the test on failure, since the next lines index the first entry.
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["animation"], "Show");
    EXPECT_EQ(shows[0]["object"], "gate-b");
}

}  // namespace
