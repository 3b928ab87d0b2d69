#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/ColorController.h"
#include "support/TestWorld.h"

using engine::Rgba;
using game::ColorController;
using testing_support::TestWorld;

namespace {

const Rgba kGrey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};  // 0.5 as stored
const Rgba kRed{1, 0, 0, 1};

std::string Level(const std::string& texStart, bool columns, const std::string& wrap) {
    return R"({"assets": {
        "textures": {"Skin": {"color": [0.5, 0.5, 0.5, 1], "size": [16, 16], "wrap": ")" +
           wrap + R"("}},
        "materials": {"Body": {"texture": "Skin"}, "Base": {"texture": "Skin", "color": [1, 1, 0, 1]}}},
      "objects": [
      {"id": "cm", "components": [ {"type": "ColorManager", "BaseMaterial": "Base"} ]},
      {"id": "car", "components": [ {"type": "BoxCollider"}, {"type": "MeshFilter", "mesh": "cube"},
          {"type": "MeshRenderer", "materials": ["Body"]},
          {"type": "ColorController", "TexStart": )" +
           texStart + R"(, "ColorLinePerSec": 0.05},
          {"type": "ColorController", "TexStart": [0, 0], "ColorLinePerSec": 0.05,
           "IsBaseMaterialAttached": false, "renderer": {"ref": "roof"}} ], "children": [
        {"id": "roof", "components": [ {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["Body"]} ]} ]},
      {"id": "gate", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
          {"type": "ParticleSystem", "playOnAwake": false},
          {"type": "ColorChanger", "ChangeColorTo": [1, 0, 0, 1], "KeepYColoringStable": )" +
           (columns ? "true" : "false") + R"(, "ParticleSystem": [ {"ref": "gate"} ]} ]}
    ]})";
}

class PaintTest : public ::testing::Test {
protected:
    void Load(const std::string& texStart, bool columns, const std::string& wrap = "repeat") {
        world.Load(Level(texStart, columns, wrap));
        world.Step();
    }
    ColorController& Body() { return *world.Object("car").GetComponents<ColorController>()[0]; }
    ColorController& Roof() { return *world.Object("car").GetComponents<ColorController>()[1]; }
    void Pass() {
        world.Get<game::ColorChanger>("gate").OnTriggerEnter(world.Get<engine::BoxCollider>("car"));
    }
    int CountOf(const engine::Texture2D& texture, Rgba color) {
        int count = 0;
        for (const Rgba& pixel : texture.GetPixels()) count += pixel == color;
        return count;
    }
    TestWorld world{0.01f};
};

TEST_F(PaintTest, TargetsPaintTheirOwnCopyAndTheGateTintsItsEffects) {
    Load("[0, 0]", true);
    auto& renderer = world.Get<engine::MeshRenderer>("car");
    EXPECT_NE(Body().tex, nullptr);
    EXPECT_FALSE(Body().tex->IsSceneAsset());
    EXPECT_EQ(renderer.GetSharedMaterial()->MainTexture(), Body().tex);
    EXPECT_EQ(world.Get<engine::ParticleSystem>("gate").startColor, kRed);
}

// Columns from x = 32 down to 0, one every 0.05 s, the first at once; the routine goes on after
// the gate is gone and ends with every pixel painted.
TEST_F(PaintTest, ColumnsSweepFromTheHighSideAtThePartsPaceAndFinishWithoutTheGate) {
    Load("[0, 0]", true, "clamp");
    Pass();
    engine::Texture2D& tex = *Body().tex;
    EXPECT_EQ(tex.Width(), 32);
    EXPECT_EQ(CountOf(tex, kRed), 32);  // column 32 clamped onto column 31
    EXPECT_EQ(tex.GetPixel(31, 5), kRed);
    EXPECT_EQ(tex.GetPixel(30, 5), kGrey);  // the old look stays under the lines to come
    world.Step();
    EXPECT_EQ(world.Scene().FindById("gate"), nullptr);
    world.RunFor(0.06f);
    EXPECT_EQ(tex.GetPixel(31, 5), kRed);  // column 31 again
    EXPECT_EQ(tex.GetPixel(30, 5), kGrey);
    world.RunFor(0.05f);
    EXPECT_EQ(tex.GetPixel(30, 5), kRed);
    EXPECT_EQ(tex.GetPixel(29, 5), kGrey);
    world.RunFor(1.48f);  // 1.6 s after the gate: the last line, at x = 0, is due
    EXPECT_EQ(CountOf(tex, kRed), 32 * 32);
    world.RunFor(0.1f);
    nlohmann::json state = nlohmann::json::object();
    Body().WriteState(state);
    EXPECT_EQ(state["colorings"], 0);
    EXPECT_EQ(state["texture"]["colors"][0]["count"], 1024);
}

TEST_F(PaintTest, RowsStartAtTheTopRow) {
    Load("[0, 0]", false, "clamp");
    Pass();
    engine::Texture2D& tex = *Body().tex;
    EXPECT_EQ(CountOf(tex, kRed), 32);
    EXPECT_EQ(tex.GetPixel(5, 31), kRed);
    EXPECT_EQ(tex.GetPixel(5, 30), kGrey);
    world.RunFor(1.7f);
    EXPECT_EQ(CountOf(tex, kRed), 32 * 32);
}

// TexStart (8, 8): lines 40 down to 8, each from 8 to 40. Repeat wraps the far ones round to
// the low side, clamp piles them on the last column and row; either way every write lands
// inside the texture.
TEST_F(PaintTest, WritesBeyondTheTextureLandWhereTheWrapModePutsThem) {
    struct Case {
        const char* wrap;
        int redAtTheEnd;
    };
    for (const Case& c : {Case{"repeat", 32 * 32}, Case{"clamp", 24 * 24}}) {
        SCOPED_TRACE(c.wrap);
        Load("[8, 8]", true, c.wrap);
        Pass();
        world.RunFor(1.8f);
        EXPECT_EQ(CountOf(*Body().tex, kRed), c.redAtTheEnd);
        EXPECT_EQ(Body().TexEnd, (engine::Vec2{40, 40}));
    }
}

// A start that is not finite or far out of range is held at a limit before it becomes a pixel
// index: the sweep stays short and every write lands inside the texture.
TEST_F(PaintTest, NonFiniteOrHugePaintStartsNeverReachAPixelIndex) {
    Load("[0, 0]", true, "repeat");
    Body().TexStart = {1e30f, -std::numeric_limits<float>::infinity()};
    Pass();
    world.RunFor(0.5f);
    nlohmann::json state = nlohmann::json::object();
    Body().WriteState(state);
    EXPECT_EQ(state["colorings"], 0);
    EXPECT_EQ(CountOf(*Body().tex, kRed), 1);  // one line of one pixel
    // NaN counts as 0, and so does the end it gives: one line, column 0.
    Body().TexStart = {std::numeric_limits<float>::quiet_NaN(), 0};
    Body().StartColorTexture(kRed, true);
    world.RunFor(0.5f);
    EXPECT_EQ(CountOf(*Body().tex, kRed), 32);
    EXPECT_EQ(Body().tex->GetPixel(0, 31), kRed);
}

// The roof takes ColorManager's base material at its first coloring, with a fresh copy of its
// texture, and keeps it: the flag stays set.
TEST_F(PaintTest, ATargetWithoutItsBaseTakesTheManagersBaseMaterialOnce) {
    Load("[0, 0]", true);
    Pass();
    auto& roof = world.Get<engine::MeshRenderer>("roof");
    EXPECT_TRUE(Roof().IsBaseMaterialAttached);
    EXPECT_EQ(roof.GetSharedMaterial()->Name(), "Base");
    EXPECT_TRUE(roof.IsOwnInstance(roof.GetSharedMaterial()));
    EXPECT_EQ(roof.GetSharedMaterial()->MainTexture(), Roof().tex);
    world.RunFor(1.8f);
    EXPECT_EQ(CountOf(*Roof().tex, kRed), 32 * 32);
}

TEST_F(PaintTest, AGateThatStaysActsOnceAndOnlyForControllers) {
    world.Load(Level("[0, 0]", true, "repeat"));
    world.Get<game::ColorChanger>("gate").DestroyOnColored = false;
    world.Step();
    world.Get<game::ColorChanger>("gate").OnTriggerEnter(world.Get<engine::BoxCollider>("gate"));
    EXPECT_TRUE(world.Get<game::ColorChanger>("gate").colorController.empty());
    Pass();
    Pass();
    world.Step();
    nlohmann::json state = nlohmann::json::object();
    Body().WriteState(state);
    EXPECT_EQ(state["colorings"], 1);
    EXPECT_NE(world.Scene().FindById("gate"), nullptr);
}

}  // namespace
