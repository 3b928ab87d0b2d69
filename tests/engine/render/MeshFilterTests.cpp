#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "support/TestWorld.h"

namespace {

using engine::Mesh;
using engine::MeshFilter;
using engine::Vec3;

constexpr const char* kTwoCubes = R"({
  "format": 1,
  "assets": { "meshes": { "Box": "cube" } },
  "objects": [
    { "id": "a", "components": [ { "type": "MeshFilter", "mesh": "Box" } ] },
    { "id": "b", "components": [ { "type": "MeshFilter", "mesh": "Box" } ] },
    { "id": "c", "components": [ { "type": "MeshFilter", "mesh": "sphere" } ] },
    { "id": "none", "components": [ { "type": "MeshFilter" } ] }
  ]
})";

TEST(MeshFilterTest, SceneNamesAnAssetOrAPrimitive) {
    testing_support::TestWorld world;
    world.Load(kTwoCubes);
    auto& a = world.Get<MeshFilter>("a");
    auto& b = world.Get<MeshFilter>("b");
    ASSERT_NE(a.GetSharedMesh(), nullptr);
    EXPECT_EQ(a.GetSharedMesh(), b.GetSharedMesh());  // one asset, shared
    EXPECT_EQ(a.GetSharedMesh()->Name(), "Box");
    EXPECT_EQ(world.Get<MeshFilter>("c").GetSharedMesh()->Name(), "Sphere");
    EXPECT_EQ(world.Get<MeshFilter>("none").GetSharedMesh(), nullptr);
    EXPECT_EQ(world.Get<MeshFilter>("none").GetMesh(), nullptr);
}

// Editing the filter's own mesh must leave the filters that share the asset alone, and the
// copy is made once: a second read returns the same mesh.
TEST(MeshFilterTest, ReadingTheMeshMakesOneOwnCopy) {
    testing_support::TestWorld world;
    world.Load(kTwoCubes);
    auto& a = world.Get<MeshFilter>("a");
    auto& b = world.Get<MeshFilter>("b");
    std::shared_ptr<Mesh> shared = b.GetSharedMesh();

    std::shared_ptr<Mesh> own = a.GetMesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.GetMesh(), own);
    EXPECT_EQ(a.GetSharedMesh(), own);
    own->SetVertices(std::vector<Vec3>(own->Vertices().size(), Vec3::One()));
    EXPECT_EQ(b.GetSharedMesh(), shared);
    EXPECT_NE(shared->Vertices().front(), Vec3::One());

    // Given a shared mesh again, the next read copies again; given an own mesh, it does not.
    a.SetSharedMesh(shared);
    EXPECT_NE(a.GetMesh(), shared);
    auto mine = std::make_shared<Mesh>("Mine");
    a.SetMesh(mine);
    EXPECT_EQ(a.GetMesh(), mine);
}

TEST(MeshFilterTest, CloneSharesTheMeshAndCopiesOnItsOwnRead) {
    testing_support::TestWorld world;
    world.Load(kTwoCubes);
    auto& a = world.Get<MeshFilter>("a");
    std::shared_ptr<Mesh> own = a.GetMesh();
    engine::SceneObject* copy = world.Scene().Instantiate(world.Object("a"));
    auto* cloned = copy->GetComponent<MeshFilter>();
    EXPECT_EQ(cloned->GetSharedMesh(), own);
    EXPECT_NE(cloned->GetMesh(), own);
    EXPECT_EQ(a.GetMesh(), own);
}

}  // namespace
