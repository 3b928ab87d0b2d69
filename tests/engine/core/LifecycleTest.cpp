/*
 * Drives an Engine through scene loads, frames, destruction, copying and scene switches, and
 * checks which lifecycle hooks run and in what order. Recorder components push "label:Hook" into
 * the process-wide journal, and the tests compare that journal, whole or filtered by
 * LifecycleOnly, with an exact list. Clearing the journal between steps confines each comparison
 * to what happened since. Later tests look at object state instead: references, template copies,
 * world poses, look-ups and the registry that types come from.
 */
#include <gtest/gtest.h>

#include "CoreTestTypes.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using core_tests::Journal;
using core_tests::LifecycleOnly;
using core_tests::Recorder;

namespace {

// Gives each test a fresh engine, while the type registry and the journal are shared by the whole
// process.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_tests::RegisterCoreTestTypes();
        // Cleared here rather than after a test, because engine_ is destroyed only after the test
        // body and hooks run by that would still write to the journal.
        Journal().clear();
    }
    // Creation hooks of active objects have already run when this returns, as the switch to the
    // new scene runs them; OnStart waits for the next Frame.
    void Load(const std::string& json) {
        SceneLoader loader(TypeRegistry::Global(), "");
        engine_.SwitchToScene(loader.LoadText(engine_, json, "test"));
    }
    Engine engine_{TypeRegistry::Global()};
};

// Object a is active with a child a1; b is a second root that begins inactive.
constexpr const char* kTwoObjects = R"({
  "objects": [
    { "id": "a", "components": [ { "type": "Recorder", "Label": "a" } ],
      "children": [ { "id": "a1", "components": [ { "type": "Recorder", "Label": "a1" } ] } ] },
    { "id": "b", "active": false, "components": [ { "type": "Recorder", "Label": "b" } ] }
  ]
})";

TEST_F(LifecycleTest, EveryCreationRunsBeforeAnyStartAndInactiveObjectsWait) {
    Load(kTwoObjects);
    // Create and Enable run as a pair for each object, parent before child. Nothing from b
    // appears, since it is inactive.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a:Create", "a:Enable", "a1:Create", "a1:Enable"}));
    engine_.Frame(0.02f);
    EXPECT_EQ(LifecycleOnly(), (std::vector<std::string>{"a:Create", "a:Enable", "a1:Create",
                                                         "a1:Enable", "a:Start", "a1:Start"}));
    Journal().clear();
    engine_.GetScene().FindById("b")->SetActive(true);
    // Activation runs the held-back creation inside SetActive itself, with no frame needed.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"b:Create", "b:Enable"}));
    Journal().clear();
    engine_.Frame(0.02f);
    EXPECT_EQ(Journal().front(), "b:Start");  // before any frame hook of this frame
}

TEST_F(LifecycleTest, FrameOrderRunsPhysicsThenFrameThenLate) {
    Load(R"({"objects": [ { "components": [ { "type": "Recorder" } ] } ]})");
    engine_.Frame(0.02f);
    // The component sets no Label, so entries use the default "r". This 0.02 s frame holds exactly
    // one physics step.
    std::vector<std::string> expected{"r:Create", "r:Enable", "r:Start", "r:Physics", "r:Frame",
                                      "r:Late"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Load(kTwoObjects);
    engine_.Frame(0.02f);
    SceneObject* a = engine_.GetScene().FindById("a");
    // Refs are taken for the child and the component because they turn null when their target is
    // destroyed. The raw pointer a does not, so it must not be dereferenced after the next frame.
    Ref<SceneObject> child = engine_.GetScene().FindById("a1");
    Ref<Recorder> recorder = a->GetComponent<Recorder>();
    engine_.GetScene().Destroy(*a);
    // Still alive and found until the frame ends.
    EXPECT_TRUE(recorder);
    EXPECT_EQ(engine_.GetScene().FindById("a"), a);
    Journal().clear();
    engine_.Frame(0.02f);
    EXPECT_EQ(recorder, nullptr);
    EXPECT_FALSE(child);
    EXPECT_EQ(engine_.GetScene().FindById("a"), nullptr);
    // Destroying a takes its child a1 along. The whole subtree is disabled before anything in it
    // is destroyed, parent first in both passes.
    EXPECT_EQ(LifecycleOnly(),
              (std::vector<std::string>{"a:Disable", "a1:Disable", "a:Destroy", "a1:Destroy"}));
}

TEST_F(LifecycleTest, DisablingStopsHooksButNotCreation) {
    Load(R"({"objects": [ { "components": [ { "type": "Recorder", "enabled": false } ] } ]})");
    engine_.Frame(0.02f);
    // The enabled flag holds back Enable, Start and the frame hooks but not Create, which
    // therefore isn't repeated when the component is switched on below.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Create"}));
    Recorder* recorder = engine_.GetScene().RootObjects()[0]->GetComponent<Recorder>();
    recorder->SetEnabled(true);
    engine_.Frame(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r:Create", "r:Enable", "r:Start", "r:Physics",
                                                   "r:Frame", "r:Late"}));
}

// A scene switch tears the old scene down in one pass: every created component hears OnDisable
// (active objects only, hierarchy order), then every one hears OnDestroy (inactive ones too),
// and components that never ran their creation hear nothing.
TEST_F(LifecycleTest, SceneTeardownDisablesAllThenDestroysAllInHierarchyOrder) {
    Load(R"({ "objects": [
      { "components": [ { "type": "Recorder", "Label": "a" } ], "children": [
        { "components": [ { "type": "Recorder", "Label": "a1" } ],
          "children": [ { "components": [ { "type": "Recorder", "Label": "a11" } ] } ] },
        { "id": "a2", "components": [ { "type": "Recorder", "Label": "a2" } ] } ] },
      { "active": false, "components": [ { "type": "Recorder", "Label": "b" } ] },
      { "components": [ { "type": "Recorder", "Label": "c" }, { "type": "Recorder", "Label": "c2" } ] } ] })");
    engine_.Frame(0.02f);
    // Now a2 has been created but is inactive, and its Disable entry is removed by the clear that
    // follows. So the teardown list has only its Destroy, whereas b, inactive since loading, was
    // never created and is absent.
    engine_.GetScene().FindById("a2")->SetActive(false);
    Journal().clear();
    engine_.SwitchToScene(std::make_unique<Scene>(engine_, "next"));
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a:Disable", "a1:Disable", "a11:Disable", "c:Disable",
                                        "c2:Disable", "a:Destroy", "a1:Destroy", "a11:Destroy",
                                        "a2:Destroy", "c:Destroy", "c2:Destroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForItsTime) {
    Load(R"({"objects": [ { "id": "x", "components": [ { "type": "Quiet" } ] } ]})");
    Ref<SceneObject> x = engine_.GetScene().FindById("x");
    engine_.GetScene().Destroy(*x, 0.5f);
    // Time stands at about 0.4 s after this run and about 0.6 s after the next, either side of the
    // 0.5 s delay. Neither check depends on rounding at the exact moment.
    engine_.RunFor(0.4f, 0.1f);
    EXPECT_TRUE(x);
    engine_.RunFor(0.2f, 0.1f);
    EXPECT_FALSE(x);
}

TEST_F(LifecycleTest, InstantiateCopiesSettingsAndRemapsInnerReferences) {
    // Both inner references name the object t-child; Peer, being a Ref to a Recorder, resolves to
    // the component on it. The outside object's Target refers to the template itself, which gives
    // the test its way to reach it.
    Load(R"({
      "templates": [ { "id": "t", "name": "Coin",
        "components": [ { "type": "Recorder", "Label": "t", "Target": { "ref": "t-child" },
                          "Peer": { "ref": "t-child" } } ],
        "children": [ { "id": "t-child", "components": [ { "type": "Recorder", "Label": "tc" } ] } ] } ],
      "objects": [ { "id": "outside", "components": [ { "type": "Recorder", "Label": "o",
                     "Target": { "template": "t" } } ] } ]
    })");
    engine_.Frame(0.02f);
    Journal().clear();
    SceneObject* outside = engine_.GetScene().FindById("outside");
    SceneObject* original = outside->GetComponent<Recorder>()->Target.Get();
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(original->IsTemplate());
    SceneObject* copy = engine_.GetScene().Instantiate(*original);
    EXPECT_EQ(copy->Name(), "Coin(Clone)");
    Recorder* copied = copy->GetComponent<Recorder>();
    EXPECT_EQ(copied->Label, "t");
    ASSERT_EQ(copy->Children().size(), 1u);
    // Comparing addresses proves the remapping: a plain copy of the reference would still point at
    // the template's own child.
    EXPECT_EQ(copied->Target.Get(), copy->Children()[0]);  // remapped into the copy
    EXPECT_EQ(copied->Peer.Get(), copy->Children()[0]->GetComponent<Recorder>());
    // Creation runs inside Instantiate; the template itself never runs anything.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t:Create", "t:Enable", "tc:Create", "tc:Enable"}));
}

// Placements of one template each get a whole copy of their own: overrides, later changes to
// a copy's settings and inner references stay with that copy, and the template is untouched.
TEST_F(LifecycleTest, PlacementsOfOneTemplateShareNothing) {
    Load(R"({
      "templates": [ { "id": "t", "name": "Coin", "scale": [2, 2, 2],
        "components": [ { "type": "Recorder", "Label": "t", "Counter": 5,
                          "Target": { "ref": "t-child" }, "Peer": { "ref": "t-child" } } ],
        "children": [ { "id": "t-child", "components": [ { "type": "Recorder", "Label": "tc" } ] } ] } ],
      "objects": [
        { "from": "t", "id": "p1", "name": "First", "position": [1, 0, 0] },
        { "from": "t", "id": "p2", "position": [2, 0, 0], "active": false } ]
    })");
    Scene& scene = engine_.GetScene();
    SceneObject* first = scene.FindById("p1");
    SceneObject* second = scene.FindById("p2");
    SceneObject* original = scene.FindById("t");
    ASSERT_TRUE(first && second && original);
    // Only the first placement is changed. If storage were shared, the 9 or "changed" would show
    // up in the second placement or the template, which the loop below expects to hold 5 and "tc".
    first->GetComponent<Recorder>()->Counter = 9;
    first->Children()[0]->GetComponent<Recorder>()->Label = "changed";

    EXPECT_EQ(first->Name(), "First");
    EXPECT_EQ(second->Name(), "p2");  // its id, as for any object with an id and no name
    EXPECT_EQ(original->Name(), "Coin");
    EXPECT_EQ(second->LocalPosition(), Vec3(2, 0, 0));
    EXPECT_EQ(original->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(second->LocalScale(), Vec3(2, 2, 2));  // what a placement does not override
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_TRUE(original->IsTemplate());
    for (SceneObject* copy : {second, original}) {
        EXPECT_EQ(copy->GetComponent<Recorder>()->Counter, 5);
        EXPECT_EQ(copy->Children()[0]->GetComponent<Recorder>()->Label, "tc");
    }
    // Each of the three trees must point at its own child, including the inactive p2 and the
    // template.
    for (SceneObject* copy : {first, second, original}) {
        Recorder* recorder = copy->GetComponent<Recorder>();
        ASSERT_EQ(copy->Children().size(), 1u);
        EXPECT_EQ(recorder->Target.Get(), copy->Children()[0]);
        EXPECT_EQ(recorder->Peer.Get(), copy->Children()[0]->GetComponent<Recorder>());
    }
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPose) {
    Scene& scene = engine_.GetScene();
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Quat::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    SceneObject* child = scene.CreateObject("child");
    child->SetLocalPosition({1, 2, 3});
    // SetParent keeps the world pose by default, so the local pose has to change: the offset from
    // the parent, (-9, 2, 3), is rotated back and halved, and the local scale becomes 0.5 to
    // cancel the parent's 2.
    child->SetParent(parent);
    Vec3 world = child->Position();
    EXPECT_NEAR(world.x, 1, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    EXPECT_NEAR(world.z, 3, 1e-4);
    EXPECT_NEAR(child->LossyScale().x, 1, 1e-5);
    child->SetParent(nullptr, false);  // keeps the local pose instead
    EXPECT_NEAR(child->Position().x, child->LocalPosition().x, 1e-6);
}

TEST_F(LifecycleTest, LookupsInChildrenSkipInactiveSubtrees) {
    Load(R"({"objects": [ { "id": "root", "children": [
        { "id": "off", "active": false, "components": [ { "type": "Recorder", "Label": "off" } ] },
        { "id": "on", "children": [ { "components": [ { "type": "Recorder", "Label": "deep" } ] } ] } ] } ]})");
    SceneObject* root = engine_.GetScene().FindById("root");
    // The inactive child comes first in order, so a search that ignored activity would return
    // "off". The match lies two levels below root, which shows that the search goes deeper than
    // direct children.
    Recorder* found = root->GetComponentInChildren<Recorder>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Label, "deep");
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
}

/// Registered only in a private registry.
class PrivateType : public Component {
public:
    int Value = 0;
};

// The engine's own registry gives components their types, not the process-wide one.
TEST(EngineRegistryTest, ComponentsAndCopiesTakeTheirTypeFromTheEnginesRegistry) {
    // Declared before the engine, so it is destroyed after it.
    TypeRegistry registry;
    registry.Add<PrivateType>("PrivateType").Field("Value", &PrivateType::Value);
    Engine engine(registry);
    SceneObject* object = engine.GetScene().CreateObject("o");
    auto* added = object->AddComponent<PrivateType>();
    added->Value = 7;
    // The type pointer would be null if the engine had looked in a registry that lacks
    // PrivateType.
    ASSERT_NE(added->Type(), nullptr);
    EXPECT_EQ(added->Type()->Name(), "PrivateType");
    SceneObject* copy = engine.GetScene().Instantiate(*object);
    ASSERT_EQ(copy->Components().size(), 1u);
    // The value 7 differs from the default 0, so a copy that was created without its settings
    // being carried over would fail here.
    EXPECT_EQ(copy->GetComponent<PrivateType>()->Value, 7);
}

}  // namespace
