#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestTypes.h"

using namespace engine;
using core_tests::Quiet;
using core_tests::Recorder;

namespace {

/// A Recorder seen through a second base, so that the Recorder inside sits away from the start
/// of the object.
class Tagged {
public:
    virtual ~Tagged() = default;
    int Tag = 7;
};
class TaggedRecorder : public Tagged, public Recorder {};

/// What a look-up by type must give: every created component of type T on an active object, in
/// creation order, worked out the slow way.
template <class T>
std::vector<T*> Expected(const Scene& scene) {
    std::vector<T*> found;
    for (Component* component : scene.CreatedComponents()) {
        if (auto* typed = dynamic_cast<T*>(component)) {
            if (component->Owner().ActiveInHierarchy()) found.push_back(typed);
        }
    }
    return found;
}

template <class T>
void ExpectLookupsRight(const Scene& scene) {
    std::vector<T*> expected = Expected<T>(scene);
    EXPECT_EQ(scene.FindComponentsOfType<T>(), expected);
    EXPECT_EQ(scene.FindComponentOfType<T>(), expected.empty() ? nullptr : expected.front());
}

void ExpectAllLookupsRight(const Scene& scene) {
    ExpectLookupsRight<Recorder>(scene);
    ExpectLookupsRight<TaggedRecorder>(scene);
    ExpectLookupsRight<Quiet>(scene);
    ExpectLookupsRight<Component>(scene);
}

// Look-ups by type are remembered between calls and follow every change to the set of
// components: each step below changes it after the previous look-ups, and the answers must
// match a fresh walk over the scene.
TEST(LookupTest, LookupsByTypeFollowComponentsAsTheyComeAndGo) {
    Engine engine(TypeRegistry::Global());
    Scene& scene = engine.GetScene();
    SceneObject* first = scene.CreateObject("first");
    first->AddComponent<Recorder>();
    SceneObject* second = scene.CreateObject("second");
    second->AddComponent<Quiet>();
    SceneObject* child = scene.CreateObject("child", second);
    child->AddComponent<TaggedRecorder>();
    engine.Frame(0.02f);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    SceneObject* copy = nullptr;
    const Step steps[] = {
        {"added to an old object", [&] { first->AddComponent<TaggedRecorder>(); }},
        {"new object", [&] { scene.CreateObject("third")->AddComponent<Recorder>(); }},
        {"copied", [&] { copy = scene.Instantiate(*second); }},
        {"deactivated", [&] { second->SetActive(false); }},
        {"reactivated", [&] { second->SetActive(true); }},
        {"component destroyed", [&] {
             scene.Destroy(*first->GetComponent<Recorder>());
             engine.Frame(0.02f);
         }},
        {"object with a child destroyed", [&] {
             scene.Destroy(*second);
             engine.Frame(0.02f);
         }},
        {"added to an inactive object, then activated", [&] {
             copy->SetActive(false);
             copy->AddComponent<Recorder>();
             ExpectAllLookupsRight(scene);
             copy->SetActive(true);
         }},
    };
    ExpectAllLookupsRight(scene);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        ExpectAllLookupsRight(scene);
    }
    // The Recorder of a TaggedRecorder is found where it really is.
    TaggedRecorder* tagged = scene.FindComponentOfType<TaggedRecorder>();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(first->GetComponent<Recorder>(), static_cast<Recorder*>(tagged));
    EXPECT_EQ(first->GetComponent<TaggedRecorder>()->Tag, 7);
}

// A kept object moves into the next scene ahead of everything in it; the new scene's look-ups
// see it first.
TEST(LookupTest, AKeptObjectIsFoundFirstInTheNextScene) {
    Engine engine(TypeRegistry::Global());
    SceneObject* kept = engine.GetScene().CreateObject("kept");
    auto* keptRecorder = kept->AddComponent<Recorder>();
    engine.KeepAcrossLoads(*kept);
    auto next = std::make_unique<Scene>(engine, "next");
    SceneObject* local = next->CreateDetached("local");
    local->AddComponent<Recorder>();
    next->StageRoot(*local);
    EXPECT_TRUE(next->FindComponentsOfType<Recorder>().empty());  // nothing created yet
    engine.SwitchToScene(std::move(next));
    engine.Frame(0.02f);

    ExpectAllLookupsRight(engine.GetScene());
    ASSERT_EQ(engine.GetScene().FindComponentsOfType<Recorder>().size(), 2u);
    EXPECT_EQ(engine.GetScene().FindComponentOfType<Recorder>(), keptRecorder);
}

}  // namespace
