#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "CoreTestTypes.h"
#include "engine/scene/SceneLoader.h"

using namespace engine;
using core_tests::Journal;
using core_tests::Recorder;

namespace {

/// Notes "label:Hook" for the one frame hook it has.
class Noting : public Component {
public:
    std::string Label = "n";
    void Note(const char* hook) { Journal().push_back(Label + ":" + hook); }
};
class FrameOnly : public Noting {
public:
    void OnFrame() override { Note("Frame"); }
};
class PhysicsOnly : public Noting {
public:
    void OnPhysicsStep() override { Note("Physics"); }
};
class LateOnly : public Noting {
public:
    void OnLateFrame() override { Note("Late"); }
};
/// Has its base's hook without declaring it again.
class PhysicsHeir : public PhysicsOnly {};

static_assert(Component::HooksOf<Noting>() == 0);
static_assert(Component::HooksOf<FrameOnly>() == kFrameHook);
static_assert(Component::HooksOf<PhysicsHeir>() == kPhysicsStepHook);
static_assert(Component::HooksOf<LateOnly>() == kLateFrameHook);
static_assert(Component::HooksOf<Recorder>() == kEveryFrameHook);

/// Runs a test-given action from its frame hook, once.
class Meddler : public Component {
public:
    std::function<void(Meddler&)> Action;
    void OnFrame() override {
        if (auto once = std::exchange(Action, nullptr)) once(*this);
    }
};

class HookListTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_tests::RegisterCoreTestTypes();
        auto& registry = TypeRegistry::Global();
        registry.Add<Noting>("HookNoting").Field("Label", &Noting::Label);
        registry.Add<FrameOnly, Noting>("HookFrameOnly");
        registry.Add<PhysicsOnly, Noting>("HookPhysicsOnly");
        registry.Add<LateOnly, Noting>("HookLateOnly");
        registry.Add<PhysicsHeir, PhysicsOnly>("HookPhysicsHeir");
        registry.Add<Meddler>("HookMeddler");
        Journal().clear();
    }
    void Load(const std::string& json) {
        SceneLoader loader(TypeRegistry::Global(), "");
        engine_.SwitchToScene(loader.LoadText(engine_, json, "test"));
    }
    template <class T>
    T* Add(SceneObject& object, std::string label) {
        T* component = object.AddComponent<T>();
        component->Label = std::move(label);
        return component;
    }
    /// The journal of one frame (after a first frame that runs the starts).
    std::vector<std::string> NextFrame() {
        Journal().clear();
        engine_.Frame(0.02f);
        return Journal();
    }
    Engine engine_{TypeRegistry::Global()};
};

// Each loop visits the components that have its hook, in the scene's order: file order,
// parents before children, components in their order on the object, then objects made at run
// time. A component of a type the engine cannot see through (made outside AddComponent<T> and
// the registry) is visited by every loop and still hears only the hooks it has.
TEST_F(HookListTest, EachHookRunsInSceneOrderForTheComponentsThatHaveIt) {
    Load(R"({"objects": [
      { "id": "p", "components": [ { "type": "HookFrameOnly", "Label": "p-frame" },
                                   { "type": "HookPhysicsOnly", "Label": "p-physics" } ],
        "children": [ { "components": [ { "type": "Recorder", "Label": "child" } ] } ] },
      { "components": [ { "type": "HookLateOnly", "Label": "q-late" },
                        { "type": "HookPhysicsHeir", "Label": "q-heir" } ] }
    ]})");
    SceneObject* made = engine_.GetScene().CreateObject("made");
    Add<PhysicsOnly>(*made, "made-physics");
    auto opaque = std::make_unique<FrameOnly>();
    opaque->Label = "opaque";
    made->AddComponent(std::move(opaque));
    Add<LateOnly>(*engine_.GetScene().FindById("p"), "p-late");
    engine_.Frame(0.02f);

    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"p-physics:Physics", "child:Physics",
                                                     "q-heir:Physics", "made-physics:Physics",
                                                     "p-frame:Frame", "child:Frame", "opaque:Frame",
                                                     "child:Late", "q-late:Late", "p-late:Late"}));
}

// Objects kept across a load existed before the new scene's objects: their hooks run first.
TEST_F(HookListTest, KeptObjectsRunBeforeTheNewScene) {
    Load(R"({"objects": [ { "components": [ { "type": "HookPhysicsOnly", "Label": "old" } ] } ]})");
    SceneObject* kept = engine_.GetScene().CreateObject("kept");
    Add<PhysicsOnly>(*kept, "kept");
    engine_.KeepAcrossLoads(*kept);
    engine_.Frame(0.02f);
    Load(R"({"objects": [ { "components": [ { "type": "HookPhysicsOnly", "Label": "new" } ] } ]})");
    engine_.Frame(0.02f);
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"kept:Physics", "new:Physics"}));
}

// A hook that changes the structure: what it disables stops at once, what it destroys still
// runs to the end of the frame, what it enables or adds starts in the next frame (after the
// components that were already there), and nothing is visited twice or after it is freed.
TEST_F(HookListTest, ChangesMadeByAHookTakeEffectInTheRightFrame) {
    Load(R"({"objects": [
      { "id": "m", "components": [ { "type": "HookMeddler" } ] },
      { "id": "x", "components": [ { "type": "HookFrameOnly", "Label": "disabled" } ] },
      { "id": "y", "components": [ { "type": "HookFrameOnly", "Label": "destroyed" } ] },
      { "id": "z", "components": [ { "type": "HookFrameOnly", "Label": "enabled", "enabled": false } ] },
      { "id": "v", "components": [ { "type": "HookFrameOnly", "Label": "deactivated" } ] }
    ]})");
    Scene& scene = engine_.GetScene();
    engine_.Frame(0.02f);
    scene.FindById("m")->GetComponent<Meddler>()->Action = [&](Meddler& self) {
        scene.FindById("x")->GetComponent<FrameOnly>()->SetEnabled(false);
        scene.Destroy(*scene.FindById("y"));
        scene.FindById("z")->GetComponent<FrameOnly>()->SetEnabled(true);
        scene.FindById("v")->SetActive(false);
        Add<FrameOnly>(self.Owner(), "added");
        scene.Destroy(self);
    };
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"destroyed:Frame"}));
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"enabled:Frame", "added:Frame"}));
}

// Switching a started component or an object back on lets the hooks run again, from the same
// frame when a hook earlier in the loop does it; a parent switched off stops its children's
// hooks and switched back on restarts them.
TEST_F(HookListTest, SwitchedBackOnRunsAgainAndAParentStopsAndRestartsItsChildren) {
    Load(R"({"objects": [
      { "id": "m", "components": [ { "type": "HookMeddler" } ] },
      { "id": "e", "components": [ { "type": "HookFrameOnly", "Label": "reenabled" } ] },
      { "id": "a", "components": [ { "type": "HookFrameOnly", "Label": "reactivated" } ] },
      { "id": "p", "children": [
        { "id": "c", "components": [ { "type": "HookFrameOnly", "Label": "child" } ] } ] }
    ]})");
    Scene& scene = engine_.GetScene();
    engine_.Frame(0.02f);
    auto* meddler = scene.FindById("m")->GetComponent<Meddler>();
    scene.FindById("e")->GetComponent<FrameOnly>()->SetEnabled(false);
    scene.FindById("a")->SetActive(false);
    scene.FindById("p")->SetActive(false);
    EXPECT_EQ(NextFrame(), std::vector<std::string>{});
    meddler->Action = [&](Meddler&) {
        scene.FindById("e")->GetComponent<FrameOnly>()->SetEnabled(true);
        scene.FindById("a")->SetActive(true);
        scene.FindById("p")->SetActive(true);
    };
    EXPECT_EQ(NextFrame(),
              (std::vector<std::string>{"reenabled:Frame", "reactivated:Frame", "child:Frame"}));
    meddler->Action = [&](Meddler&) { scene.FindById("p")->SetActive(false); };
    EXPECT_EQ(NextFrame(), (std::vector<std::string>{"reenabled:Frame", "reactivated:Frame"}));
}

/// Notes every engine step it hears, under its label.
class StepNoter : public EngineSystem {
public:
    explicit StepNoter(std::string label) : label_(std::move(label)) {}
    void SampleInput() override { Note("Input"); }
    void PhysicsStep(float) override { Note("Physics"); }
    void AfterScheduler(float) override { Note("Scheduler"); }
    void AfterLateFrame(float) override { Note("Late"); }
    void Render() override { Note("Render"); }

private:
    void Note(const char* step) { Journal().push_back(label_ + ":" + step); }
    std::string label_;
};
/// Has its base's steps without declaring them again.
class StepNoterHeir : public StepNoter {
public:
    StepNoterHeir() : StepNoter("heir") {}
};

// The engine calls each system only in the steps its type has, so a system must hear every
// step it overrides however it was added: as its own type, through the base type, or with
// the overrides inherited from a base of its own.
TEST_F(HookListTest, SystemsHearEveryStepTheyHaveHoweverTheyWereAdded) {
    engine_.GetTime().fixedDeltaTime = 0.01f;
    engine_.AddSystem(std::make_unique<StepNoter>("own"));
    engine_.AddSystem(std::unique_ptr<EngineSystem>(std::make_unique<StepNoter>("base")));
    engine_.AddSystem(std::make_unique<StepNoterHeir>());
    Load(R"({"objects": []})");
    engine_.Frame(0.02f);
    std::vector<std::string> heard = NextFrame();
    for (const char* label : {"own", "base", "heir"}) {
        for (const char* step : {"Input", "Physics", "Scheduler", "Late", "Render"}) {
            std::string entry = std::string(label) + ":" + step;
            EXPECT_NE(std::find(heard.begin(), heard.end(), entry), heard.end()) << entry;
        }
    }
}

// Destroyed components leave the scene's lists (created components, each hook's list, the
// look-ups by type) whenever they were made: loaded, copied at run time, added to an old
// object later, or kept from the scene before, also when that kept object was made after
// everything of the scene it joins, so that it stands first while being the newest.
TEST_F(HookListTest, DestroyedComponentsLeaveEveryListWhateverOrderTheyWereMadeIn) {
    for (bool keptIsNewest : {false, true}) {
        SCOPED_TRACE(keptIsNewest ? "kept object newer than the scene it joins" : "kept oldest");
        Engine engine(TypeRegistry::Global());
        engine.GetTime().fixedDeltaTime = 0.02f;
        auto keep = [&] {
            SceneObject* kept = engine.GetScene().CreateObject("kept");
            Add<Recorder>(*kept, "kept");
            Add<LateOnly>(*kept, "keptLate");
            engine.KeepAcrossLoads(*kept);
        };
        if (!keptIsNewest) keep();
        auto next = std::make_unique<Scene>(engine, "next");
        SceneObject* a = next->CreateObject("a");
        Add<Recorder>(*a, "a");
        Add<PhysicsOnly>(*a, "aPhysics");
        SceneObject* b = next->CreateObject("b");
        Add<FrameOnly>(*b, "b");
        Add<Recorder>(*next->CreateObject("c", b), "c");
        Add<Recorder>(*next->CreateObject("d"), "d");
        if (keptIsNewest) keep();
        engine.SwitchToScene(std::move(next));
        Scene& scene = engine.GetScene();
        engine.Frame(0.02f);
        SceneObject* copy = scene.Instantiate(*b);
        Add<LateOnly>(*a, "aLater");
        engine.Frame(0.02f);

        // What every list must hold: the components of the objects still there.
        auto expectListsOf = [&](std::vector<std::string> labels) {
            std::vector<std::string> created;
            std::vector<Recorder*> recorders;
            for (Component* component : scene.CreatedComponents()) {
                created.push_back(dynamic_cast<Noting*>(component)
                                      ? dynamic_cast<Noting*>(component)->Label
                                      : dynamic_cast<Recorder*>(component)->Label);
                if (auto* recorder = dynamic_cast<Recorder*>(component)) {
                    recorders.push_back(recorder);
                }
            }
            std::sort(created.begin(), created.end());
            std::sort(labels.begin(), labels.end());
            EXPECT_EQ(created, labels);
            EXPECT_EQ(scene.FindComponentsOfType<Recorder>(), recorders);
            Journal().clear();
            engine.Frame(0.02f);
            std::vector<std::string> heard;
            for (const std::string& entry : Journal()) heard.push_back(entry.substr(0, entry.find(':')));
            std::sort(heard.begin(), heard.end());
            heard.erase(std::unique(heard.begin(), heard.end()), heard.end());
            labels.erase(std::unique(labels.begin(), labels.end()), labels.end());
            EXPECT_EQ(heard, labels) << "every hook runs, and only those of components still there";
        };
        EXPECT_EQ(scene.FindComponentsOfType<Recorder>().size(), 5u);  // the caches are made
        expectListsOf({"kept", "keptLate", "a", "aPhysics", "aLater", "b", "c", "d", "b", "c"});
        scene.Destroy(*b);
        scene.Destroy(*scene.FindByName("kept"));
        engine.Frame(0.02f);
        expectListsOf({"a", "aPhysics", "aLater", "d", "b", "c"});
        scene.Destroy(*a);
        scene.Destroy(*copy->Children().front());
        engine.Frame(0.02f);
        expectListsOf({"d", "b"});
    }
}

}  // namespace
