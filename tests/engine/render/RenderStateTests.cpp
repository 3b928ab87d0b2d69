/*
 * Checks the JSON that mesh filters, mesh renderers and particle systems report through
 * WriteState. Each test loads the same one-object scene into a fresh world and compares the report
 * with the scene or with changes made since. Much of it turns on shared assets versus a
 * component's own copies: reporting must leave sharing intact, while GetMaterial and GetMesh
 * create a copy that is then reported as own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::MeshFilter;
using engine::MeshRenderer;
using nlohmann::json;

// Paint is 4 x 2, so its color counts add up to 8. Sticker has no texture, which covers the null
// case.
constexpr const char* kCar = R"({
  "assets": {
    "textures": { "Paint": { "color": [1, 0, 0, 1], "size": [4, 2] } },
    "materials": { "Body": { "color": [1, 1, 1, 1], "texture": "Paint" },
                   "Sticker": { "color": [0, 0, 1, 0.5], "blend": "alpha" } }
  },
  "objects": [
    { "id": "car", "components": [
        { "type": "MeshFilter", "mesh": "cube" },
        { "type": "MeshRenderer", "materials": ["Body", "Sticker"] },
        { "type": "ParticleSystem", "rateOverTime": 60, "startLifetime": 5 } ] } ]
})";

json StateOf(const engine::Component& component) {
    json state = json::object();
    component.WriteState(state);
    return state;
}

TEST(RenderStateTest, RendererListsItsMaterialsWithoutMakingInstances) {
    testing_support::TestWorld world;
    world.Load(kCar);
    auto& renderer = world.Get<MeshRenderer>("car");
    json state = StateOf(renderer);
    ASSERT_EQ(state["materials"].size(), 2u);
    json body = state["materials"][0];
    EXPECT_EQ(body["name"], "Body");
    EXPECT_EQ(body["own"], false);
    EXPECT_EQ(body["texture"]["name"], "Paint");
    EXPECT_EQ(body["texture"]["own"], false);
    EXPECT_EQ(body["texture"]["size"], json::array({4, 2}));
    EXPECT_EQ(body["texture"]["colors"],
              json::parse(R"([{"color": [1.0, 0.0, 0.0, 1.0], "count": 8}])"));
    EXPECT_EQ(state["materials"][1]["texture"], nullptr);
    EXPECT_EQ(state["materials"][1]["color"], json::array({0.0, 0.0, 1.0, 0.5}));
    // Reading the state twice changed nothing.
    EXPECT_FALSE(renderer.IsOwnInstance(renderer.GetSharedMaterial()));
    // The lookups above index into state itself, and operator[] inserts null for an absent key.
    // Equality with a fresh report therefore also shows that the texture key is really written.
    EXPECT_EQ(StateOf(renderer), state);
}

// The colors list the most frequent pixels first, eight at most, ties by lower bytes first.
TEST(RenderStateTest, OwnInstancesAndPaintedCopiesShowAsOwnWithTheirColors) {
    testing_support::TestWorld world;
    world.Load(kCar);
    auto& renderer = world.Get<MeshRenderer>("car");
    auto own = renderer.GetMaterial();
    // Painting a clone keeps the shared Paint texture unchanged; the clone is then set on the
    // renderer's own material.
    auto copy = own->MainTexture()->Clone();
    // Row 0 gets three green pixels and one black, leaving the four red pixels of row 1. The
    // expected counts are thus 4, 3 and 1.
    for (int x = 0; x < 3; ++x) copy->SetPixel(x, 0, engine::Rgba{0, 1, 0, 1});
    copy->SetPixel(3, 0, engine::Rgba{0, 0, 0, 1});
    own->SetMainTexture(copy);
    json body = StateOf(renderer)["materials"][0];
    EXPECT_EQ(body["own"], true);
    EXPECT_EQ(body["texture"]["own"], true);
    ASSERT_EQ(body["texture"]["colors"].size(), 3u);
    EXPECT_EQ(body["texture"]["colors"][0]["count"], 4);  // red
    EXPECT_EQ(body["texture"]["colors"][1]["count"], 3);  // green
    EXPECT_EQ(body["texture"]["colors"][2]["color"], json::array({0.0, 0.0, 0.0, 1.0}));
}

TEST(RenderStateTest, FilterAndParticlesReportTheirLiveState) {
    testing_support::TestWorld world;
    world.Load(kCar);
    auto& filter = world.Get<MeshFilter>("car");
    json mesh = StateOf(filter)["mesh"];
    EXPECT_EQ(mesh["name"], "Cube");
    EXPECT_EQ(mesh["own"], false);
    EXPECT_EQ(mesh["vertexCount"], 24);
    EXPECT_EQ(mesh["bounds"]["size"], json::array({1.0, 1.0, 1.0}));
    EXPECT_FALSE(filter.HasOwnMesh());
    // Called for its side effect: asking for the mesh gives the filter its own copy.
    filter.GetMesh();
    EXPECT_EQ(StateOf(filter)["mesh"]["own"], true);

    world.RunFor(0.5f);
    json particles = StateOf(world.Get<engine::ParticleSystem>("car"));
    // At 60 particles a second, half a second emits about 30, and none reach their 5 second
    // lifetime. The bound of 20 leaves room for how the time is cut into steps.
    EXPECT_GT(particles["particleCount"].get<int>(), 20);
    EXPECT_EQ(particles["isPlaying"], true);
}

}  // namespace
