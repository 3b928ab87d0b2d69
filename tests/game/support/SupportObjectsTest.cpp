/*
 * Covers the helpers that act on lists of scene objects, the resource lookup, and an object that
 * is kept when the scene changes. The first tests build or load a small world and call the static
 * helpers directly. The last one loads two fixture scenes in turn and checks that the kept object
 * and its registered manager carry over. The random generator and the loaded resource list are
 * shared by the whole process, so tests put them in a known state first.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Random.h"
#include "game/gameflow/GameManager.h"
#include "game/support/ResourceData.h"
#include "game/support/Support.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

using engine::Ref;
using engine::SceneObject;
using game::Support;
using testing_support::TestWorld;

namespace {

TEST(SupportObjectsTest, ListsSwitchAndReparentSkippingMissingEntries) {
    TestWorld world;
    engine::Scene& scene = world.Scene();
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetLocalPosition({5, 0, 0});
    SceneObject* a = scene.CreateObject("a");
    a->SetLocalPosition({1, 2, 3});
    SceneObject* b = scene.CreateObject("b");
    // The empty entry sits in the middle, so stopping at it instead of skipping it would leave `b`
    // active.
    std::vector<Ref<SceneObject>> list{a, nullptr, b};
    Support::SetActivationOfObjects(list, false);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    Support::SetActivationOfObjects({}, true);  // an empty list does nothing
    Support::SetObjectsParentsAsSceneObject(parent, list);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(a->Position(), engine::Vec3(1, 2, 3));  // world pose kept
    // The parent stands at x 5, so keeping world x 1 requires a local x of 1 - 5 = -4.
    EXPECT_EQ(a->LocalPosition(), engine::Vec3(-4, 2, 3));
}

TEST(SupportObjectsTest, RandomSceneObjectOfAnEmptyListDrawsNothing) {
    engine::Random::Shared().Seed(3);
    EXPECT_EQ(Support::GetRandomSceneObject({}), nullptr);
    // A separate generator with the same seed gives the number expected next if the call above
    // drew nothing.
    engine::Random twin(3);
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000), twin.Range(0, 1000));
}

TEST(SupportObjectsTest, ResourcesComeFromTheListFirstThenTheTemplates) {
    TestWorld world;
    world.Load(R"({"templates": [ {"id": "coin", "name": "Coin"} ], "objects": [ {"id": "thing"} ]})");
    // The list is static and may hold entries from an earlier test, so it is emptied to make the
    // first lookup create it.
    game::ResourceData::LoadedResources.reset();
    EXPECT_EQ(world.Object("coin").Name(), "Coin");
    // No loaded resource is called "x", so the lookup falls back to the template. "coin" is the
    // template's id; its name is "Coin".
    EXPECT_EQ(game::ResourceData::GetResource("x", "coin", world.Scene()).Get(), &world.Object("coin"));
    ASSERT_TRUE(game::ResourceData::LoadedResources.has_value());  // created by the first call
    game::ResourceData::LoadedResources->push_back(&world.Object("thing"));
    EXPECT_EQ(game::ResourceData::GetResource("thing", "coin", world.Scene()).Get(), &world.Object("thing"));
    // The list holds "thing", and the match is case-sensitive, so neither the list nor the
    // templates have an answer.
    EXPECT_EQ(game::ResourceData::GetResource("Thing", "missing", world.Scene()), nullptr);
    // Clears the references to this world's objects before the world is destroyed.
    game::ResourceData::LoadedResources.reset();
}

TEST(PersistAcrossLoadsTest, KeptObjectSurvivesALoadAndItsManagerStaysRegistered) {
    TestWorld world;
    world.Engine().SetSceneSource(std::make_unique<engine::FileSceneSource>(
        engine::TypeRegistry::Global(), testing_support::SourceDir() + "/tests/fixtures"));
    world.Engine().LoadScene("persist_a");
    world.Step();
    Ref<SceneObject> keeper = world.Scene().FindById("keeper");
    game::GameManager* manager = keeper->GetComponent<game::GameManager>();
    ASSERT_EQ(game::GameManager::Instance.Get(), manager);
    world.Engine().RequestSceneLoad("persist_b");
    // The requested load is carried out during this step, so the new scene is checked only after
    // it.
    world.Step();
    EXPECT_EQ(world.Scene().Name(), "persist_b");
    EXPECT_TRUE(keeper);
    // Besides staying alive, the kept object must now belong to the new scene, while the ordinary
    // object of the old scene is gone.
    EXPECT_EQ(&keeper->GetScene(), &world.Scene());
    EXPECT_EQ(world.Scene().FindByName("OnlyInA"), nullptr);
    // The kept manager stays registered; the new scene's own one finds the slot taken.
    EXPECT_EQ(game::GameManager::Instance.Get(), manager);
}

}  // namespace
