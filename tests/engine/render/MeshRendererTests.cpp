#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "RenderChecks.h"
#include "engine/core/Scene.h"
#include "engine/math/Mat4.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

using engine::Material;
using engine::MeshRenderer;
using engine::Rgba;
using engine::Vec3;

constexpr const char* kBodies = R"({
  "format": 1,
  "assets": {
    "materials": {
      "Body": { "color": [1, 0, 0, 1] },
      "Sticker": { "color": [1, 1, 1, 0.5], "blend": "alpha" }
    }
  },
  "objects": [
    { "id": "car", "position": [10, 0, 0], "scale": [2, 1, 4], "rotation": [0, 90, 0],
      "components": [ { "type": "MeshFilter", "mesh": "cube" },
                      { "type": "MeshRenderer", "materials": ["Body", "Sticker"] } ] },
    { "id": "other",
      "components": [ { "type": "MeshRenderer", "materials": ["Body"] } ] },
    { "id": "bare", "components": [ { "type": "MeshRenderer" } ] }
  ]
})";

TEST(MeshRendererTest, SceneListsBaseAndLayers) {
    testing_support::TestWorld world;
    world.Load(kBodies);
    const auto& list = world.Get<MeshRenderer>("car").GetSharedMaterials();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->Name(), "Body");
    EXPECT_EQ(list[1]->GetBlendMode(), engine::BlendMode::Alpha);
    EXPECT_EQ(list[0], world.Get<MeshRenderer>("other").GetSharedMaterial());
    EXPECT_EQ(world.Get<MeshRenderer>("bare").GetMaterial(), nullptr);
    EXPECT_TRUE(world.Get<MeshRenderer>("bare").GetMaterials().empty());
}

// Tinting a renderer's own material must not tint the other renderers of the shared one.
TEST(MeshRendererTest, ReadingMaterialsMakesOwnInstancesOnce) {
    testing_support::TestWorld world;
    world.Load(kBodies);
    auto& car = world.Get<MeshRenderer>("car");
    auto& other = world.Get<MeshRenderer>("other");
    std::shared_ptr<Material> shared = other.GetSharedMaterial();

    std::shared_ptr<Material> own = car.GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(car.GetMaterial(), own);
    own->SetColor({0, 0, 1, 1});
    EXPECT_EQ(shared->Color(), Rgba(1, 0, 0, 1));
    EXPECT_EQ(car.GetSharedMaterials()[1]->Name(), "Sticker");  // the layer is still shared

    std::vector<std::shared_ptr<Material>> all = car.GetMaterials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own);
    EXPECT_TRUE(car.IsOwnInstance(all[1]));
    EXPECT_EQ(car.GetMaterials(), all);
}

// The body's material-swap pattern: keep the own base, append a shared gate material, then
// later put the saved base back alone. The base must never be copied again, and the gate's
// material is copied only when read through this renderer.
TEST(MeshRendererTest, OwnInstancesStayOwnWhenPutBack) {
    testing_support::TestWorld world;
    world.Load(kBodies);
    auto& car = world.Get<MeshRenderer>("car");
    std::shared_ptr<Material> base = car.GetMaterial();
    auto gate = std::make_shared<Material>("Gate");

    car.SetMaterials({base, gate});
    std::vector<std::shared_ptr<Material>> read = car.GetMaterials();
    EXPECT_EQ(read[0], base);
    EXPECT_NE(read[1], gate);
    EXPECT_EQ(read[1]->Name(), "Gate");

    car.SetSharedMaterials({base});
    EXPECT_EQ(car.GetMaterials(), std::vector<std::shared_ptr<Material>>{base});

    // Another renderer's instance is shared for this one.
    auto& other = world.Get<MeshRenderer>("other");
    other.SetSharedMaterial(base);
    EXPECT_NE(other.GetMaterial(), base);
    other.SetMaterial(gate);
    EXPECT_EQ(other.GetMaterial(), gate);
}

TEST(MeshRendererTest, WorldBoundsFollowThePose) {
    testing_support::TestWorld world;
    world.Load(kBodies);
    engine::Bounds bounds = world.Get<MeshRenderer>("car").GetBounds();
    // A unit cube scaled (2, 1, 4) and turned 90 degrees about y spans 4 in x and 2 in z.
    EXPECT_TRUE(render_test::Near(bounds.center, {10, 0, 0}, 1e-4f));
    EXPECT_TRUE(render_test::Near(bounds.Size(), {4, 1, 2}, 1e-4f));
    engine::Bounds none = world.Get<MeshRenderer>("other").GetBounds();
    EXPECT_TRUE(render_test::Near(none.Size(), Vec3::Zero(), 0.0f));
}

// The box's extent along y alone must be GetBounds' numbers to the bit, through any matrix
// (turned, mirrored, projective ones included) and without a mesh.
TEST(MeshRendererTest, VerticalExtentIsThatOfTheWorldBounds) {
    testing_support::TestWorld world;
    world.Load(kBodies);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    auto same = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
    };
    for (const char* id : {"car", "other"}) {
        const MeshRenderer& renderer = world.Get<MeshRenderer>(id);
        for (int round = 0; round < 300; ++round) {
            engine::Mat4 matrix = engine::Mat4::TRS(
                {value(random), value(random), value(random)},
                engine::Quat::Euler(60 * value(random), 60 * value(random), 60 * value(random)),
                {value(random), value(random), value(random)});
            if (round % 3 == 0) matrix.At(3, round % 4) = value(random);  // projective
            engine::Bounds bounds = renderer.GetBounds(matrix);
            MeshRenderer::VerticalExtent extent = renderer.GetVerticalExtent(matrix);
            SCOPED_TRACE(std::string(id) + " round " + std::to_string(round));
            ASSERT_TRUE(same(extent.top, bounds.Max().y)) << extent.top << " " << bounds.Max().y;
            ASSERT_TRUE(same(extent.height, bounds.Size().y));
        }
    }
}

}  // namespace
