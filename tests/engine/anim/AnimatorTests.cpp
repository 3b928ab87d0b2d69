/*
 * Checks the Animator by loading small JSON scenes into a test world and stepping it in frames of
 * 0.1 s. Requests go in through Play and SetTrigger, and the results are read from the object's
 * transform and components, the current state, and the trace entries the world collects. A
 * counting component, registered under a name the JSON can use, receives the animation events. A
 * scene has to be loaded before a test can look up object "a", and a request shows in the current
 * state after the next step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::Vec3;
using testing_support::TestWorld;

// The key times in these tests are multiples of this step, so the expected values can be worked
// out by counting steps.
constexpr float kFrame = 0.1f;

/// Counts the animation events that reach it.
class EventCounter : public engine::Component {
public:
    int Hits = 0;
    // Stays 0 until HitWith runs, which lets a test tell that an event's argument arrived.
    int Last = 0;
    void Hit() { ++Hits; }
    void HitWith(int value) {
        ++Hits;
        Last = value;
    }
};

// The JSON refers to the component and its operations by these strings, so this must run before a
// scene that uses them is loaded. The fixture's constructor sees to that.
void RegisterEventCounter() {
    engine::TypeRegistry::Global()
        .Add<EventCounter>("AnimEventCounter")
        .Operation("Hit", &EventCounter::Hit)
        .Operation("HitWith", &EventCounter::HitWith);
}

/// One object "a" with an animator of one layer; `layer` is that layer's JSON.
std::string SceneWith(const std::string& layers, const std::string& extra = "") {
    // Both strings are pasted in as they are: the layers must be a complete JSON array, and the
    // extra components must end with a comma because the animator follows them.
    return R"({"format": 1, "objects": [{"id": "a", "components": [)" + extra +
           R"({"type": "Animator", "layers": )" + layers + R"(}]}]})";
}

// Idle holds scale 1; Pop grows to 2 at 0.2 s and back to 1 at 0.4 s, then returns to Idle.
const std::string kPopLayer = R"([{"name": "Base", "states": [
    {"name": "Idle", "keys": [{"t": 0, "scale": [1, 1, 1]}]},
    {"name": "Pop", "length": 0.4, "next": "Idle",
     "keys": [{"t": 0, "scale": [1, 1, 1]}, {"t": 0.2, "scale": [2, 2, 2]}, {"t": 0.4, "scale": [1, 1, 1]}]},
    {"name": "Spin", "length": 0.4, "loop": true,
     "keys": [{"t": 0, "rotation": [0, 0, 0]}, {"t": 0.4, "rotation": [0, 360, 0]}],
     "events": [{"t": 0.2, "operation": "Hit"}]}],
  "transitions": [{"from": "Idle", "trigger": "Pop", "to": "Pop"}, {"trigger": "Spin", "to": "Spin"}]}])";

struct AnimatorFixture : ::testing::Test {
    AnimatorFixture() { RegisterEventCounter(); }
    TestWorld world{kFrame};
    Animator& Load(const std::string& json) {
        world.Load(json);
        return world.Get<Animator>("a");
    }
    // Reads the object afresh on each call, so it reflects the latest step.
    Vec3 Scale() { return world.Object("a").LocalScale(); }
};

// The layer names no default state, so its first one, Idle, is entered. A Play made before the
// first update takes precedence over that default.
TEST_F(AnimatorFixture, EntersItsDefaultStateAtItsFirstUpdateUnlessAskedBefore) {
    Animator& animator = Load(SceneWith(kPopLayer));
    EXPECT_EQ(animator.CurrentState(), "");
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Idle");

    Animator& asked = Load(SceneWith(kPopLayer));
    EXPECT_TRUE(asked.Play("Pop"));
    world.Step();
    EXPECT_EQ(asked.CurrentState(), "Pop");
}

TEST_F(AnimatorFixture, KeysInterpolateAndAStateMovesOnToItsNextAtItsEnd) {
    Animator& animator = Load(SceneWith(kPopLayer));
    world.Step();
    animator.Play("Pop");
    world.Step();  // 0.1 s in: half way up
    EXPECT_NEAR(Scale().x, 1.5f, 1e-5f);
    world.Step();
    EXPECT_NEAR(Scale().y, 2.0f, 1e-5f);
    world.Step();
    EXPECT_NEAR(Scale().z, 1.5f, 1e-5f);
    EXPECT_EQ(animator.CurrentState(), "Pop");
    world.Step();  // 0.4 s: the end, straight into Idle
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_NEAR(Scale().x, 1.0f, 1e-5f);
}

// The event sits at 0.2 s of a 0.4 s loop, so twelve steps pass it at 0.2, 0.6 and 1.0 s. Key
// angles of 0 and 360 describe the same orientation, so the 90 degrees after one step show that
// the angles themselves are interpolated.
TEST_F(AnimatorFixture, LoopingStatesWrapAndFireTheirEventsOncePerPass) {
    Animator& animator = Load(SceneWith(kPopLayer, R"({"type": "AnimEventCounter"}, )"));
    auto& counter = world.Get<EventCounter>("a");
    animator.Play("Spin");
    world.Step();  // 0.1 s: a quarter turn
    EXPECT_NEAR(world.Object("a").LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(counter.Hits, 0);
    world.Step(11);  // 1.2 s: three passes, one event each
    EXPECT_EQ(counter.Hits, 3);
    EXPECT_EQ(animator.CurrentState(), "Spin");
}

// An event without a target reaches the counter on the animator's own object, while the one with a
// target goes to "b". The state neither loops nor has a next, so the extra steps after its end
// must not fire either event again.
TEST_F(AnimatorFixture, EventsAtTheStartAndTheEndFireWithTheirArgumentOrTarget) {
    const std::string layers = R"([{"states": [
        {"name": "Once", "length": 0.3, "events": [{"t": 0, "operation": "Hit"},
            {"t": 0.3, "operation": "HitWith", "argument": 7,
             "target": {"ref": "b", "component": "AnimEventCounter"}}]}]}])";
    world.Load(R"({"format": 1, "objects": [
        {"id": "a", "components": [{"type": "AnimEventCounter"}, {"type": "Animator", "layers": )" +
               layers + R"(}]},
        {"id": "b", "components": [{"type": "AnimEventCounter"}]}]})");
    world.Step();
    EXPECT_EQ(world.Get<EventCounter>("a").Hits, 1);
    world.Step(5);
    EXPECT_EQ(world.Get<EventCounter>("a").Hits, 1);
    EXPECT_EQ(world.Get<EventCounter>("b").Hits, 1);
    EXPECT_EQ(world.Get<EventCounter>("b").Last, 7);
}

// SetTrigger returns true when some transition uses the trigger, even if none can be taken yet.
// Once the layer is back in Idle, a single step takes the waiting transition and clears the
// trigger.
TEST_F(AnimatorFixture, TriggersTakeTheirTransitionAndWaitUntilOneFits) {
    Animator& animator = Load(SceneWith(kPopLayer));
    world.Step();
    animator.Play("Spin");
    world.Step();
    // Pop only leaves Idle: the trigger waits, set, while the layer spins.
    EXPECT_TRUE(animator.SetTrigger("Pop"));
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Spin");
    EXPECT_EQ(animator.PendingTriggers().size(), 1u);
    animator.Play("Idle");
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Pop");
    EXPECT_TRUE(animator.PendingTriggers().empty());
    // Spin comes from any state.
    animator.SetTrigger("Spin");
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Spin");
    // A trigger no transition uses is refused.
    EXPECT_FALSE(animator.SetTrigger("Nope"));
}

// Switching the animator or its object back on must not replay what was asked in the meantime: the
// state is still Idle after a step, and the trace holds no entry for the refused calls.
TEST_F(AnimatorFixture, RequestsToAnInactiveOrDisabledAnimatorAreIgnoredAndNotTraced) {
    Animator& animator = Load(SceneWith(kPopLayer));
    world.Step();
    animator.SetEnabled(false);
    EXPECT_FALSE(animator.Play("Pop"));
    EXPECT_FALSE(animator.SetTrigger("Pop"));
    animator.SetEnabled(true);
    world.Object("a").SetActive(false);
    EXPECT_FALSE(animator.Play("Pop"));
    world.Object("a").SetActive(true);
    world.Step();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_TRUE(world.EntriesOf("animation").empty());
    EXPECT_TRUE(world.EntriesOf("trigger").empty());
}

// With no states to check against, any state name, layer number or trigger is accepted and traced.
// A Play that gives no layer is recorded with layer 0. The scale is set to 3 beforehand so that a
// stray write by the animator would show.
TEST_F(AnimatorFixture, AnAnimatorWithoutStatesAcceptsEveryRequestAndMovesNothing) {
    Animator& animator = Load(SceneWith("[]"));
    world.Object("a").SetLocalScale({3, 3, 3});
    EXPECT_TRUE(animator.Play("Show"));
    EXPECT_TRUE(animator.Play("Hide", 2));
    EXPECT_TRUE(animator.SetTrigger("Pop"));
    world.Step(3);
    EXPECT_EQ(Scale(), Vec3(3, 3, 3));
    auto plays = world.EntriesOf("animation");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]["animation"], "Show");
    EXPECT_EQ(plays[0]["object"], "a");
    EXPECT_EQ(plays[0]["layer"], 0);
    EXPECT_EQ(plays[1]["layer"], 2);
    auto triggers = world.EntriesOf("trigger");
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]["trigger"], "Pop");
}

// Only layer 1 has Show, so asking for it in layer 0 is refused, as is a layer number that does
// not exist. Refused calls add no trace entry, which leaves a single one, carrying the layer that
// was found.
TEST_F(AnimatorFixture, PlayWithoutALayerTakesTheFirstLayerThatHasTheState) {
    Animator& animator = Load(SceneWith(R"([
        {"name": "Body", "states": [{"name": "Idle"}]},
        {"name": "Face", "states": [{"name": "Idle"}, {"name": "Show"}]}])"));
    EXPECT_TRUE(animator.Play("Show"));
    EXPECT_FALSE(animator.Play("Show", 0));
    EXPECT_FALSE(animator.Play("Idle", 5));
    world.Step();
    EXPECT_EQ(animator.CurrentState(0), "Idle");
    EXPECT_EQ(animator.CurrentState(1), "Show");
    auto plays = world.EntriesOf("animation");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["layer"], 1);
    nlohmann::json state;
    // The saved state lists the current state of each layer, in layer order.
    animator.WriteState(state);
    EXPECT_EQ(state["states"], nlohmann::json::array({"Idle", "Show"}));
}

// The default state is named here and is not the first in the list. Halfway through its 0.2 s the
// position is 50 and the alpha 0.5, but the active flag does not blend: it keeps the earlier key's
// value until the later key is reached.
TEST_F(AnimatorFixture, KeysDriveUiPositionColorAndTheActiveFlag) {
    const std::string layers = R"([{"defaultState": "Hide", "states": [
        {"name": "Show"},
        {"name": "Hide", "length": 0.2, "keys": [
            {"t": 0, "position": [0, 0, 0], "color": [1, 1, 1, 1], "active": true},
            {"t": 0.2, "position": [100, 0, 0], "color": [1, 1, 1, 0], "active": false}]}]}])";
    world.Load(R"({"format": 1, "objects": [{"id": "a", "components": [
        {"type": "RectTransform"}, {"type": "Image"}, {"type": "Animator", "layers": )" + layers +
               "}]}]}");
    world.Step();
    EXPECT_NEAR(world.Get<engine::RectTransform>("a").AnchoredPosition3D.x, 50.0f, 1e-4f);
    EXPECT_NEAR(world.Get<engine::Image>("a").Color.a, 0.5f, 1e-5f);
    EXPECT_EQ(world.Object("a").LocalPosition(), Vec3(0, 0, 0));  // UI moves by its anchor
    EXPECT_TRUE(world.Object("a").ActiveSelf());
    world.Step();
    EXPECT_FALSE(world.Object("a").ActiveSelf());
}

// Each case breaks one rule of the layer format. The message must name the "layers" key as well as
// the problem, so that whoever wrote the scene can find the place.
TEST_F(AnimatorFixture, BadLayersAreLoadErrorsThatSayWhere) {
    struct Case {
        const char* layers;
        const char* problem;
    };
    const Case cases[] = {
        {R"([{"states": [{"name": "A", "kyes": []}]}])", "unknown key \"kyes\""},
        {R"([{"states": [{"name": "A", "next": "B"}]}])", "names no state"},
        {R"([{"defaultState": "B", "states": [{"name": "A"}]}])", "names no state"},
        {R"([{"states": [{"name": "A"}, {"name": "A"}]}])", "two states"},
        {R"([{"states": [{"name": "A", "length": 0.1, "keys": [{"t": 0.5}]}]}])", "beyond"},
        {R"([{"states": [{"name": "A", "keys": [{"t": 0.5}, {"t": 0.1}]}]}])", "backwards"},
        {R"([{"states": [{"name": "A", "keys": [{"t": -1}]}]}])", "seconds"},
        {R"([{"states": [{"name": "A", "keys": [{"t": 0, "scale": [1, 1]}]}]}])", "scale"},
        {R"([{"states": [{"name": "A"}], "transitions": [{"trigger": "T", "to": "Z"}]}])",
         "names no state"},
        {R"([{"states": [{"name": "A", "events": [{"t": 0, "operation": "Nope",
             "target": {"ref": "a", "component": "Animator"}}]}]}])", "no operation"},
    };
    for (const Case& bad : cases) {
        try {
            world.Load(SceneWith(bad.layers));
            // Reached only when the load did not throw, which would mean that the bad layer was
            // accepted.
            ADD_FAILURE() << "loaded: " << bad.layers;
        } catch (const engine::SceneLoadError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find("layers"), std::string::npos) << message;
            EXPECT_NE(message.find(bad.problem), std::string::npos) << message;
        }
    }
}

// The template's event refers to the template's own id. The copy's counter reaches 1 only if that
// reference was redirected to the copy during instantiation; a target still pointing at the
// template would leave it at 0.
TEST_F(AnimatorFixture, CopiesKeepTheirLayersAndEventTargetsPointIntoTheCopy) {
    world.Load(R"({"format": 1, "templates": [{"id": "t", "components": [
        {"type": "AnimEventCounter"},
        {"type": "Animator", "layers": [{"states": [{"name": "Go", "events": [
            {"t": 0, "operation": "Hit", "target": {"ref": "t", "component": "AnimEventCounter"}}]}]}]}]}],
        "objects": []})");
    engine::SceneObject* copy = world.Scene().Instantiate(*world.Scene().FindById("t"));
    world.Step();
    EXPECT_EQ(copy->GetComponent<EventCounter>()->Hits, 1);
    EXPECT_EQ(copy->GetComponent<Animator>()->CurrentState(), "Go");
}

}  // namespace
