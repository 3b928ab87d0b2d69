#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "CoreTestTypes.h"
#include "engine/core/SceneSource.h"

using namespace engine;

namespace {

/// Runs a test-given action from one of its hooks, then touches its own members (freed
/// memory if the action freed the component).
class Hooked : public Component {
public:
    std::function<void(Hooked&)> OnFrameAction;
    std::function<void(Hooked&)> OnDisableAction;
    std::function<void(Hooked&)> OnDestroyAction;
    int Frames = 0;
    int Disables = 0;
    int Destroys = 0;
    void OnFrame() override { Run(OnFrameAction, Frames); }
    void OnDisable() override { Run(OnDisableAction, Disables); }
    void OnDestroy() override { Run(OnDestroyAction, Destroys); }

private:
    void Run(std::function<void(Hooked&)>& action, int& count) {
        if (auto once = std::exchange(action, nullptr)) once(*this);
        ++count;
    }
};

/// Scenes by name, each an empty scene with one object named after the scene.
class NamedScenes : public SceneSource {
public:
    std::unique_ptr<Scene> Load(Engine& engine, const std::string& name) override {
        auto scene = std::make_unique<Scene>(engine, name);
        scene->StageRoot(*scene->CreateDetached("in-" + name));
        return scene;
    }
    bool Has(const std::string&) const override { return true; }
};

class StructureChangeTest : public ::testing::Test {
protected:
    StructureChangeTest() { engine_.SetSceneSource(std::make_unique<NamedScenes>()); }
    Engine engine_{TypeRegistry::Global()};
};

// Scene changes asked for from a hook wait for step 1 of the next frame, whichever way they
// are asked; the hook's component is still alive when the call returns.
struct SceneChangeCase {
    const char* name;
    std::function<void(Engine&)> change;
};

class SceneChangeFromHookTest : public StructureChangeTest,
                                public ::testing::WithParamInterface<SceneChangeCase> {};

TEST_P(SceneChangeFromHookTest, TakesEffectAtTheStartOfTheNextFrame) {
    engine_.LoadScene("first");
    auto* hooked = engine_.GetScene().CreateObject("h")->AddComponent<Hooked>();
    hooked->OnFrameAction = [&](Hooked&) { GetParam().change(engine_); };
    engine_.Frame(0.02f);
    EXPECT_EQ(hooked->Frames, 1);  // counted after the change was asked for: still alive
    EXPECT_EQ(engine_.GetScene().Name(), "first");
    engine_.Frame(0.02f);
    EXPECT_EQ(engine_.GetScene().Name(), "second");
    EXPECT_NE(engine_.GetScene().FindByName("in-second"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SceneChangeFromHookTest,
    ::testing::Values(
        SceneChangeCase{"LoadScene", [](Engine& e) { e.LoadScene("second"); }},
        SceneChangeCase{"SwitchToScene",
                        [](Engine& e) { e.SwitchToScene(NamedScenes().Load(e, "second")); }},
        SceneChangeCase{"RequestSceneLoad", [](Engine& e) { e.RequestSceneLoad("second"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructureChangeTest, TheOldSceneStaysCurrentUntilItsTeardownEnds) {
    engine_.LoadScene("first");
    Scene* first = &engine_.GetScene();
    auto* hooked = engine_.GetScene().CreateObject("h")->AddComponent<Hooked>();
    std::vector<std::string> seen;
    hooked->OnDisableAction = [&](Hooked& h) { seen.push_back(h.GetEngine().GetScene().Name()); };
    hooked->OnDestroyAction = [&](Hooked& h) {
        seen.push_back(h.GetEngine().GetScene().Name());
        EXPECT_EQ(&h.GetEngine().GetScene(), first);
        h.GetEngine().LoadScene("third");  // asked during a switch: waits for the next frame
    };
    engine_.LoadScene("second");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(engine_.GetScene().Name(), "second");
    engine_.Frame(0.02f);
    EXPECT_EQ(engine_.GetScene().Name(), "third");
}

// Structural changes made by OnDisable / OnDestroy while an object or the whole scene goes:
// components added there are never created and go with it; objects made under, or moved
// under, a dying object go to the root instead; a dying object cannot move out.
struct TeardownCase {
    const char* name;
    bool wholeScene;  // unload the scene rather than destroy the object
};

class TeardownChangeTest : public StructureChangeTest,
                           public ::testing::WithParamInterface<TeardownCase> {
protected:
    void Tear(SceneObject& dying) {
        if (GetParam().wholeScene) {
            engine_.LoadScene("next");
        } else {
            engine_.GetScene().Destroy(dying);
            engine_.Frame(0.02f);
        }
    }
};

TEST_P(TeardownChangeTest, ComponentsAddedWhileDyingAreNeverCreated) {
    core_tests::RegisterCoreTestTypes();
    core_tests::Journal().clear();
    SceneObject* dying = engine_.GetScene().CreateObject("dying");
    auto* hooked = dying->AddComponent<Hooked>();
    hooked->OnDisableAction = [](Hooked& h) {
        for (int i = 0; i < 8; ++i) h.Owner().AddComponent<core_tests::Recorder>();
    };
    hooked->OnDestroyAction = [](Hooked& h) {
        for (int i = 0; i < 8; ++i) h.Owner().AddComponent<core_tests::Recorder>();
    };
    Tear(*dying);
    EXPECT_TRUE(core_tests::Journal().empty());  // no Recorder heard any hook
}

TEST_P(TeardownChangeTest, NothingIsLeftWithAFreedParent) {
    Scene& scene = engine_.GetScene();
    SceneObject* dying = scene.CreateObject("dying");
    SceneObject* child = scene.CreateObject("child", dying);
    Ref<SceneObject> outsider = scene.CreateObject("outsider");
    Ref<SceneObject> madeUnder;
    auto* hooked = child->AddComponent<Hooked>();
    hooked->OnDestroyAction = [&](Hooked& h) {
        Scene& own = h.GetScene();
        madeUnder = own.CreateObject("made-under", h.Owner().Parent());
        outsider->SetParent(h.Owner().Parent());
        h.Owner().SetParent(nullptr);  // trying to escape
    };
    Tear(*dying);
    if (GetParam().wholeScene) {
        EXPECT_EQ(madeUnder, nullptr);  // went with the old scene, from the root
        EXPECT_EQ(outsider, nullptr);
    } else {
        ASSERT_NE(madeUnder, nullptr);
        EXPECT_EQ(madeUnder->Parent(), nullptr);
        ASSERT_NE(outsider, nullptr);
        EXPECT_EQ(outsider->Parent(), nullptr);
        EXPECT_EQ(engine_.GetScene().RootObjects().size(), 2u);  // outsider, made-under
        engine_.Frame(0.02f);
        EXPECT_FLOAT_EQ(madeUnder->Position().x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, TeardownChangeTest,
                         ::testing::Values(TeardownCase{"DestroyedObject", false},
                                           TeardownCase{"UnloadedScene", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructureChangeTest, ADelayedDestroyOfAKeptObjectSurvivesTheLoad) {
    engine_.LoadScene("first");
    Ref<SceneObject> kept = engine_.GetScene().CreateObject("kept");
    Ref<SceneObject> keptChild = engine_.GetScene().CreateObject("kept-child", kept.Get());
    Ref<Hooked> keptComponent = kept->AddComponent<Hooked>();
    engine_.KeepAcrossLoads(*kept);
    engine_.GetScene().Destroy(*keptComponent, 0.2f);
    engine_.GetScene().Destroy(*keptChild, 0.3f);
    engine_.LoadScene("second");
    engine_.RunFor(0.2f, 0.02f);
    EXPECT_EQ(keptComponent, nullptr);
    EXPECT_NE(keptChild, nullptr);
    engine_.RunFor(0.1f, 0.02f);
    EXPECT_EQ(keptChild, nullptr);
    EXPECT_NE(kept, nullptr);
}

/// Counts its enable and disable hooks.
class Switched : public Component {
public:
    int Enables = 0;
    int Disables = 0;
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

// No walk of the hierarchy recurses: a chain deeper than any stack can hold is activated,
// looked up, placed, copied and destroyed.
TEST_F(StructureChangeTest, AChainOfTwoHundredThousandObjectsIsWalkedWithoutRecursion) {
    TypeRegistry::Global().Add<Switched>("Switched");
    constexpr int kDepth = 200000;
    Scene& scene = engine_.GetScene();
    SceneObject* leaf = scene.CreateObject("leaf");
    leaf->SetLocalPosition({1, 0, 0});
    auto* switched = leaf->AddComponent<Switched>();
    SceneObject* top = leaf;
    for (int i = 0; i < kDepth; ++i) {
        SceneObject* above = scene.CreateObject("o");
        above->SetLocalPosition({1, 0, 0});
        top->SetParent(above, false);
        top = above;
    }
    EXPECT_FLOAT_EQ(leaf->Position().x, kDepth + 1.0f);
    leaf->SetPosition({0, 0, 0});
    EXPECT_NEAR(leaf->LocalPosition().x, -kDepth, 1.0f);
    EXPECT_EQ(leaf->Path().size(), kDepth * 2 + 4);  // "o/" per level, then "leaf"
    top->SetActive(false);
    top->SetActive(true);
    EXPECT_EQ(switched->Disables, 1);
    EXPECT_EQ(switched->Enables, 2);
    EXPECT_EQ(top->GetComponentInChildren<Switched>(), switched);
    EXPECT_EQ(scene.AllObjects().size(), kDepth + 1u);
    SceneObject* copy = scene.Instantiate(*top);
    EXPECT_EQ(copy->GetComponentsInChildren<Switched>().size(), 1u);
    scene.Destroy(*top);
    engine_.Frame(0.02f);
    EXPECT_EQ(scene.ObjectCount(), kDepth + 1u);  // the copy; freed with the scene
}

}  // namespace
