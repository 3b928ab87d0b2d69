/*
 * Drives the animation controllers through small JSON scenes and judges them by the trace the test
 * world records. A test loads a scene holding an animator with named states, calls a controller,
 * lets simulated time pass with Step or RunFor, and then reads the trace. Accepted plays appear
 * there as "animation" entries and triggers as "trigger" entries, so a request that was ignored
 * shows up as a missing entry. Delays are checked by subtracting the time read before a request
 * from the time of the recorded play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/presentation/AnimationController.h"
#include "game/presentation/AnimationStarter.h"
#include "support/TestWorld.h"

namespace {

using game::AnimationController;
using game::Enums;
using game::InfoAnimationController;
using testing_support::TestWorld;

constexpr float kFrame = 0.1f;

// An animator with the states the controllers play, on a stage object "a".
const std::string kStates = R"({"type": "Animator", "layers": [{"states": [
    {"name": "Idle"}, {"name": "Pop"}, {"name": "Show"}, {"name": "Hide"}, {"name": "Hidden"}],
    "transitions": [{"trigger": "Pop", "to": "Pop"}]}]})";

// Splices `controller` in as the last component, after the animator, so it must be one complete
// JSON object without a leading comma. With `active` false the object loads switched off.
std::string Stage(const std::string& controller, bool active = true) {
    return R"({"format": 1, "objects": [{"id": "a", "active": )" +
           std::string(active ? "true" : "false") + R"(, "components": [)" + kStates + ", " +
           controller + "]}]}";
}

struct ControllerFixture : ::testing::Test {
    TestWorld world{kFrame};

    /// Names of accepted plays, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> names;
        for (const auto& entry : world.EntriesOf("animation")) names.push_back(entry["animation"]);
        return names;
    }
    /// Times at which `state` was played.
    std::vector<double> TimesOf(const std::string& state) const {
        // These times share a clock with world.Now(), so a test can subtract one from the other to
        // get a delay.
        std::vector<double> times;
        for (const auto& entry : world.EntriesOf("animation")) {
            if (entry["animation"] == state) times.push_back(entry["t"]);
        }
        return times;
    }
};

TEST_F(ControllerFixture, PlaysByMemberNameOrSetsTheTriggerOfThatName) {
    world.Load(Stage(R"({"type": "AnimationController"})"));
    auto& controller = world.Get<AnimationController>("a");
    // The second argument picks the route: false plays the state directly, true sets the trigger
    // of the same name. The two leave different kinds of trace entry, which is how they are told
    // apart below.
    controller.PlayAnimation(Enums::Animations::Pop, false);
    EXPECT_EQ(Plays(), std::vector<std::string>{"Pop"});
    controller.PlayAnimation(Enums::Animations::Pop, true);
    auto triggers = world.EntriesOf("trigger");
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]["trigger"], "Pop");
    EXPECT_EQ(Plays().size(), 1u);  // a trigger is not a play
}

TEST_F(ControllerFixture, TheStartAnimationPlaysAtCreationAndWinsOverTheDefaultState) {
    world.Load(Stage(R"({"type": "AnimationController", "ApplyStartAnimation": true,
                         "StartAnimation": "Show"})"));
    EXPECT_EQ(Plays(), std::vector<std::string>{"Show"});
    // The state is read only after a frame, because the default state "Idle" could still replace
    // the start animation when the animator first updates.
    world.Step();
    EXPECT_EQ(world.Get<engine::Animator>("a").CurrentState(), "Show");
}

TEST_F(ControllerFixture, AControllerOnAnInactiveObjectIgnoresEveryPlay) {
    world.Load(Stage(R"({"type": "AnimationController"})", false));
    // The creation step has not run: the animator reference is looked up only then.
    auto& controller = world.Get<AnimationController>("a");
    controller.PlayAnimation(Enums::Animations::Show, false);
    world.Object("a").SetActive(true);
    // From here the object is active but its animator is disabled, so the next two calls cover a
    // second reason for ignoring a request, by play and by trigger.
    world.Get<engine::Animator>("a").SetEnabled(false);
    controller.PlayAnimation(Enums::Animations::Show, false);
    controller.PlayAnimation(Enums::Animations::Pop, true);
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(world.EntriesOf("trigger").empty());
}

TEST_F(ControllerFixture, TwoHideRequestsWithinTheDelayHideOnceAfterTheFirst) {
    world.Load(Stage(R"({"type": "AnimationController"})"));
    auto& controller = world.Get<AnimationController>("a");
    world.Step();
    double first = world.Now();
    controller.PlayHideInvoker(2.0f);
    world.RunFor(1.0f);
    controller.PlayHideInvoker(2.0f);
    // This runs to 4 seconds after the first request. A second Hide from the later request would
    // fall due at 1 + 2 = 3 seconds, so it would be seen if it had been scheduled.
    world.RunFor(3.0f);
    auto hides = TimesOf("Hide");
    ASSERT_EQ(hides.size(), 1u);
    // A delay can only end on a frame, so the play may be off by one frame; the small extra
    // absorbs rounding.
    EXPECT_NEAR(hides[0] - first, 2.0, kFrame + 1e-6);
}

TEST_F(ControllerFixture, ASecondShowRestartsTheHideCountdown) {
    world.Load(Stage(R"({"type": "InfoAnimationController", "HideTime": 3})"));
    auto& info = world.Get<InfoAnimationController>("a");
    world.Step();  // the subscriptions are made before the first frame
    double first = world.Now();
    info.Show();
    EXPECT_TRUE(info.IsShown);
    world.RunFor(2.0f);
    info.Show();
    // Now 2 + 2.5 = 4.5 seconds have passed since the first Show. The first countdown would have
    // ended at 3, while the restarted one ends at 2 + 3 = 5, so no Hide may exist yet.
    world.RunFor(2.5f);
    EXPECT_TRUE(TimesOf("Hide").empty());
    EXPECT_TRUE(info.IsShown);
    // Reaches 5.5 seconds, just past the restarted countdown.
    world.RunFor(1.0f);
    auto hides = TimesOf("Hide");
    ASSERT_EQ(hides.size(), 1u);
    EXPECT_NEAR(hides[0] - first, 5.0, kFrame + 1e-6);
    EXPECT_FALSE(info.IsShown);
}

TEST_F(ControllerFixture, ShowOrPopWhileShownPopsAndKeepsTheTimer) {
    world.Load(Stage(R"({"type": "InfoAnimationController", "HideTime": 3})"));
    auto& info = world.Get<InfoAnimationController>("a");
    world.Step();
    double first = world.Now();
    info.ShowOrPop();  // hidden: shows
    world.RunFor(1.0f);
    info.ShowOrPop();  // shown: pops
    // Runs to 4 seconds after the Show. Had the pop restarted the timer, Hide would come at 1 + 3
    // = 4 seconds instead of the 3 checked below.
    world.RunFor(3.0f);
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Show", "Pop", "Hide"}));
    EXPECT_NEAR(TimesOf("Hide").at(0) - first, 3.0, kFrame + 1e-6);
    // A direct Hide cancels a pending one; Pop and Hidden leave the flag alone.
    info.Show();
    info.Hide();
    info.Pop();
    info.Hidden();
    EXPECT_FALSE(info.IsShown);
    // Longer than HideTime, so the Hide scheduled by the last Show would have fired by now. The
    // count of two is the timed Hide from the first half plus the direct one; a third would mean
    // the cancel did not work.
    world.RunFor(4.0f);
    EXPECT_EQ(TimesOf("Hide").size(), 2u);
}

TEST_F(ControllerFixture, ScoreAndCoverControllersPlayPopAndHide) {
    world.Load(R"({"format": 1, "objects": [
        {"id": "a", "components": [)" + kStates + R"(, {"type": "UIAnimationController"}]},
        {"id": "b", "components": [)" + kStates + R"(, {"type": "CoverAnimationController"}]}]})");
    world.Get<game::UIAnimationController>("a").PlayPop();
    world.Get<game::CoverAnimationController>("b").PlayHideInvoker(0.0f);
    // Gives the Hide requested with a zero delay a frame to run in before the trace is read.
    world.Step();
    EXPECT_EQ(Plays(), (std::vector<std::string>{"Pop", "Hide"}));
    EXPECT_EQ(world.EntriesOf("animation")[1]["object"], "b");
}

TEST_F(ControllerFixture, AnAnimationStarterActsOnceEvenForTwoCarCollidersInOneStep) {
    world.Load(R"({"format": 1, "objects": [
        {"id": "panel", "components": [)" + kStates + R"(, {"type": "AnimationController"}]},
        {"id": "starter", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 1]},
            {"type": "AnimationStarter", "AnimationToStart": "Show",
             "Animation": {"ref": "panel"}}]},
        {"id": "other", "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
        {"id": "car", "components": [{"type": "Car"},
            {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "SphereCollider"}]}]})");
    // At the start nothing touches the starter: its box spans z 4.5 to 5.5, while the unit boxes
    // sit around the origin. The later moves are therefore real entries into the trigger.
    world.Step();
    world.Object("other").SetPosition({0, 0, 5});  // not the car: ignored
    world.Step(2);
    EXPECT_TRUE(Plays().empty());
    world.Object("car").SetPosition({0, 0, 5});  // both car colliders enter in one step
    world.Step(3);
    // One Show for two entering colliders means the starter acted on the first and ignored the
    // second. It also removes itself from the scene, which the next check confirms.
    EXPECT_EQ(Plays(), std::vector<std::string>{"Show"});
    EXPECT_EQ(world.Scene().FindById("starter"), nullptr);
}

}  // namespace
