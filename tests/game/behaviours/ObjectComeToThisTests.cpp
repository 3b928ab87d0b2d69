/*
 * Checks how a destination pulls another object towards itself, one fixed move per physics step,
 * and what it does once that object lies within its offset box. The helpers build the scene as
 * JSON, a TestWorld loads it, and the tests advance it frame by frame. Results are read back from
 * object positions and from the events the world records with their times. Settings go into the
 * scene before it is loaded, while calls such as making a destination available are made on the
 * live component between steps.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::ObjectComeToThis;
using nlohmann::json;
using testing_support::TestWorld;

constexpr float kStep = 0.02f;  // one physics step per frame
// The world records each raise of this event, so the size of TimesOf(kReached) is the number of
// arrivals so far.
const std::string kReached = "ObjectComeToThis.OnReachedFinalPosition";

json Vector(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}

/// A destination "dest" at `target` pulling "mover" from `start`, made available on start.
json FlightScene(Vec3 start, Vec3 target, Vec3 speed, float offset, json extra = json::object()) {
    // Later entries in `extra` must be able to replace these defaults, so they are merged only
    // after the object is built.
    json destination = {{"type", "ObjectComeToThis"},
                        {"OtherObject", {{"ref", "mover"}}},
                        {"Speed", Vector(speed)},
                        {"Offset", offset},
                        {"MakeAvailableOnStart", true}};
    // update() overwrites keys that already exist, so a test can pass MakeAvailableOnStart as
    // false and override the true set above.
    destination.update(extra);
    // nlohmann turns a braced list into an object only when every element is a pair that begins
    // with a string. {destination} is therefore an array of one component, as the scene format
    // needs, while the pairs around it become objects.
    return {{"objects",
             {{{"id", "dest"}, {"position", Vector(target)}, {"components", {destination}}},
              {{"id", "mover"}, {"position", Vector(start)}}}}};
}

// A failure is reported at the lines of this helper, not at the caller, so a test that calls it in
// a loop needs a SCOPED_TRACE to tell which case failed.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Speed is a distance per physics step, not per second: from z = 10 with speed 1 the mover stands
// at 9 after one 0.02 s frame. The direction is normalised first and then multiplied by the speed
// axis by axis, so unequal speeds bend the path away from the straight line.
TEST(ObjectComeToThis, OneStepIsTheUnitDirectionScaledPerAxis) {
    struct Case {
        Vec3 start, speed, afterOneStep;
    };
    // In the third case the distance is 10 and the direction (0, -0.6, -0.8), so a z speed of 10
    // moves it by 8, from 8 to 0. Its height of 6 stays outside the offset, which is why that case
    // must not count as an arrival either.
    const Case cases[] = {
        {{0, 0, 10}, {1, 1, 1}, {0, 0, 9}},               // not a step of 1 on every axis
        {{3, 0, 4}, {2, 0, 1}, {3 - 1.2f, 0, 4 - 0.8f}},  // direction (-0.6, 0, -0.8)
        {{0, 6, 8}, {5, 0, 10}, {0, 6, 0}},               // y speed 0 keeps the height
        {{0, 0, 10}, {0, 0, 0}, {0, 0, 10}},              // no speed, no motion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << "," << c.start.z);
        TestWorld world(kStep);
        world.Load(FlightScene(c.start, {0, 0, 0}, c.speed, 0.1f).dump());
        world.Step();
        ExpectNear(world.Object("mover").Position(), c.afterOneStep);
        EXPECT_TRUE(world.TimesOf(kReached).empty());
    }
}

// The box test compares each axis with Offset separately, after the step's move. A point at (0.5,
// -0.5, 0.5) is inside a box of 0.5 although its straight distance is about 0.87.
TEST(ObjectComeToThis, ArrivalIsInclusiveOnEveryAxisAndSnapsOntoTheDestination) {
    struct Case {
        Vec3 start, speed;
        bool arrivesOnFirstStep;
    };
    // The first case moves from 1.5 to 0.5 with values that floats hold exactly, so it lands on
    // the limit without rounding. The cases with zero speed show that the check runs even when
    // nothing moves.
    const Case cases[] = {
        {{0, 0, 1.5f}, {0, 0, 1}, true},         // ends the step exactly Offset away
        {{0.5f, -0.5f, 0.5f}, {0, 0, 0}, true},  // already within on every axis
        {{0.5f, 0, 0.5001f}, {0, 0, 0}, false},  // just outside on z; never moves
        {{0, 0.75f, 0}, {0, 0, 0}, false},       // y is checked too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << "," << c.start.z);
        TestWorld world(kStep);
        world.Load(FlightScene(c.start, {2, 1, -3}, c.speed, 0.5f).dump());
        // The starts in the table are relative to the destination, but the scene was loaded with
        // them as world positions. The shift has to come before the first step, or the flight
        // would begin from the wrong place.
        world.Object("mover").SetPosition(c.start + Vec3(2, 1, -3));
        // Three steps rather than one, so a destination that stayed active after arriving would
        // raise the event again and break the count of one.
        world.Step(3);
        auto& destination = world.Get<ObjectComeToThis>("dest");
        if (c.arrivesOnFirstStep) {
            EXPECT_EQ(world.Object("mover").Position(), Vec3(2, 1, -3));
            EXPECT_EQ(world.TimesOf(kReached).size(), 1u);
            EXPECT_FALSE(destination.IsAvailable());
        } else {
            EXPECT_TRUE(world.TimesOf(kReached).empty());
            EXPECT_TRUE(destination.IsAvailable());
        }
    }
}

// Passing the destination does not spoil the arrival: only where the step ends matters. At 1.1 the
// mover is still outside 0.5, and at -0.4 it is inside and is set onto the destination exactly.
TEST(ObjectComeToThis, OvershootComesBackUntilAStepEndsInsideTheBox) {
    TestWorld world(kStep);
    // Steps of 1.5 from z = 2.6: 1.1, then -0.4 (past the destination but inside 0.5).
    world.Load(FlightScene({0, 0, 2.6f}, {0, 0, 0}, {0, 0, 1.5f}, 0.5f).dump());
    world.Step();
    EXPECT_NEAR(world.Object("mover").Position().z, 1.1f, 1e-5f);
    world.Step();
    EXPECT_EQ(world.Object("mover").Position(), Vec3(0, 0, 0));
    EXPECT_EQ(world.TimesOf(kReached).size(), 1u);
}

// Two destinations: "a" at the origin hands the mover on to "b" at z = -10. `bFirst` puts "b"
// before "a" in the file; either way b starts on the physics step after a's arrival.
json ChainScene(bool fixedData, bool bFirst) {
    // No OtherObject here: b has nothing to pull until a hands its mover over.
    json b = {
        {"id", "b"},
        {"position", {0, 0, -10}},
        {"components", {{{"type", "ObjectComeToThis"}, {"Speed", {0, 0, 2}}, {"Offset", 0.1}}}}};
    json a = {{"id", "a"},
              {"components",
               {{{"type", "ObjectComeToThis"},
                 {"OtherObject", {{"ref", "mover"}}},
                 {"Speed", {0, 0, 1}},
                 {"Offset", 0.5},
                 {"DestroyThisOnReached", true},
                 {"MakeAvailableOnStart", true},
                 {"FixedDataForNextStop", fixedData},
                 {"StartGoingToThisAfterReaching", {{"ref", "b"}}}}}}};
    json mover = {{"id", "mover"}, {"position", {0, 0, 3}}};
    return {{"objects", bFirst ? json::array({b, a, mover}) : json::array({a, b, mover})}};
}

// Without the fixed data b uses its own speed of 2 and covers the 10 units in 5 steps. With it b
// takes over a's values: speed 1 makes that 10 steps, and b then destroys itself on arrival as a
// did.
TEST(ObjectComeToThis, ChainHandsTheObjectOnWithOrWithoutTheFixedData) {
    struct Case {
        bool fixedData;
        bool bFirst;
        float firstStepFromA;  // z after the first step of b
        int stepsToB;
        bool bDestroyed;
    };
    const Case cases[] = {{false, true, -2.0f, 5, false},
                          {true, true, -1.0f, 10, true},
                          {false, false, -2.0f, 5, false},
                          {true, false, -1.0f, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fixedData " << c.fixedData << ", b first " << c.bFirst);
        TestWorld world(kStep);
        world.Load(ChainScene(c.fixedData, c.bFirst).dump());
        // An engine::Ref turns empty when its object is destroyed, so the checks below can ask
        // about a and b after they may be gone. A plain pointer would dangle.
        engine::Ref<engine::SceneObject> a = &world.Object("a");
        engine::Ref<engine::SceneObject> b = &world.Object("b");
        world.Step(3);  // 2, 1, 0: arrival at a, and the mover stays there in that step
        EXPECT_EQ(world.Object("mover").Position(), Vec3(0, 0, 0));
        EXPECT_FALSE(a) << "a destroys itself on arrival";
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetComponent<ObjectComeToThis>()->OtherObject.Get(), &world.Object("mover"));
        world.Step();
        EXPECT_NEAR(world.Object("mover").Position().z, c.firstStepFromA, 1e-5f);
        // One step of the flight to b has already been taken above, hence the minus one.
        world.Step(c.stepsToB - 1);
        EXPECT_EQ(world.Object("mover").Position(), Vec3(0, 0, -10));
        EXPECT_EQ(world.TimesOf(kReached).size(), 2u);
        world.Step();
        EXPECT_EQ(b == nullptr, c.bDestroyed);
    }
}

// The mover starts 1 away on x and z with an offset of 2 and no speed, so it arrives in the first
// step after the destination becomes available. That leaves the test free to choose when the
// arrival happens.
TEST(ObjectComeToThis, ArrivalReparentsTurnsAndSpawnsTheReachEffectBeforePlaySubscribers) {
    TestWorld world(kStep);
    json scene = FlightScene({3, 0, 1}, {4, 0, 0}, {0, 0, 0}, 2.0f,
                             {{"MakeAvailableOnStart", false},
                              {"ParentObjectWhenReached", {{"ref", "holder"}}},
                              {"SetFinalRotationOnReached", true},
                              {"FinalRotation", {0, 90, 0}},
                              {"ReachEffect", {{"ref", "fx"}}}});
    scene["templates"] = {{{"id", "spark"}, {"name", "Spark"}}};
    // The holder is moved, turned and scaled so that a mix-up of local and world values would show
    // in the mover's final pose.
    scene["objects"].push_back({{"id", "holder"},
                                {"position", {1, 1, 1}},
                                {"rotation", {0, 45, 0}},
                                {"scale", {2, 2, 2}}});
    scene["objects"].push_back(
        {{"id", "fx"},
         {"components", {{{"type", "EffectController"}, {"Effect", {{"template", "spark"}}}}}}});
    world.Load(scene.dump());
    world.Step();  // before the first frame: the reactions are subscribed

    auto& destination = world.Get<ObjectComeToThis>("dest");
    engine::SceneObject& mover = world.Object("mover");
    bool sawReactions = false;
    // Subscribed after the destination's own reactions, so this handler sees their results only if
    // they run first.
    destination.OnReachedFinalPosition.Subscribe([&] {
        sawReactions = mover.Parent() == &world.Object("holder") &&
                       world.Scene().FindByName("Spark(Clone)") != nullptr;
    });
    destination.SetIsAvailableTrue();
    world.Step();
    EXPECT_TRUE(sawReactions);
    ExpectNear(mover.Position(), {4, 0, 0});
    // The final rotation is local to the new parent. Under a holder turned by 45 degrees a world
    // rotation of 90 would read as 45 here.
    EXPECT_LT(Quat::Angle(mover.LocalRotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

TEST(ObjectComeToThis, DestroyOtherRemovesTheMovedObjectAtTheEndOfTheFrame) {
    TestWorld world(kStep);
    world.Load(
        FlightScene({0, 0, 0.2f}, {0, 0, 0}, {0, 0, 0}, 0.5f, {{"DestroyOtherOnReached", true}})
            .dump());
    engine::Ref<engine::SceneObject> mover = &world.Object("mover");
    world.Step();
    EXPECT_FALSE(mover);
    world.Step(3);  // a destination whose moved object is gone just idles
    EXPECT_EQ(world.TimesOf(kReached).size(), 1u);
}

// The destination stays available after an arrival, so each step that ends inside the box raises
// again. The mover starts exactly on the target, where there is no direction to normalise, and
// that must still count.
TEST(ObjectComeToThis, AlwaysFollowKeepsPullingAndRaisesAtEveryStepInside) {
    TestWorld world(kStep);
    world.Load(FlightScene({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0.5f, {{"AlwaysFollow", true}}).dump());
    world.Step(3);
    EXPECT_EQ(world.TimesOf(kReached).size(), 3u);
    world.Object("dest").SetPosition({0, 0, 5});
    world.Step(3);  // 1, 2, 3: outside, no raise
    EXPECT_NEAR(world.Object("mover").Position().z, 3.0f, 1e-5f);
    EXPECT_EQ(world.TimesOf(kReached).size(), 3u);
    world.Step(3);  // 4 (outside), 5 (inside and snapped), and again
    EXPECT_EQ(world.Object("mover").Position(), Vec3(0, 0, 5));
    EXPECT_EQ(world.TimesOf(kReached).size(), 5u);
    EXPECT_TRUE(world.Get<ObjectComeToThis>("dest").IsAvailable());
}

// The game events switch the destination on and off: no motion before the start, two steps from 10
// to 8 after it, and none after the end request.
TEST(ObjectComeToThis, FollowsTheGameStartAndTheEndRequest) {
    TestWorld world(kStep);
    json scene = FlightScene({0, 0, 10}, {0, 0, 0}, {0, 0, 1}, 0.1f,
                             {{"MakeAvailableOnStart", false},
                              {"ActivateOnGameStarted", true},
                              {"DeactivateOnEndGameStarted", true}});
    scene["objects"].push_back(
        {{"id", "gm"}, {"components", {{{"type", "GameManager"}, {"EndTime", 1}}}}});
    world.Load(scene.dump());
    world.Step(2);
    EXPECT_EQ(world.Object("mover").Position().z, 10.0f);
    auto& manager = world.Get<game::GameManager>("gm");
    manager.StartGameInvoker();
    world.Step(2);
    EXPECT_NEAR(world.Object("mover").Position().z, 8.0f, 1e-5f);
    manager.EndGameInvoker();
    world.Step(2);
    EXPECT_NEAR(world.Object("mover").Position().z, 8.0f, 1e-5f);
    EXPECT_FALSE(world.Get<ObjectComeToThis>("dest").IsAvailable());
}

// A second delayed call replaces the first wait instead of adding another. Called at 0 s and again
// at 1 s with a delay of 2 s, it must still be unavailable at 2.5 s and raise once, at 3 s.
TEST(ObjectComeToThis, DelayedAvailabilityRestartsItsWait) {
    TestWorld world(0.1f);
    world.Load(
        FlightScene({0, 0, 10}, {0, 0, 0}, {0, 0, 0}, 0.1f, {{"MakeAvailableOnStart", false}})
            .dump());
    world.Step();
    auto& destination = world.Get<ObjectComeToThis>("dest");
    double first = world.Now();
    destination.SetIsAvailableTrueDelayed(2.0f);
    world.RunFor(1.0f);
    destination.SetIsAvailableTrueDelayed(2.0f);
    world.RunFor(1.5f);
    EXPECT_FALSE(destination.IsAvailable()) << "two seconds after the first call";
    world.RunFor(1.0f);
    EXPECT_TRUE(destination.IsAvailable());
    std::vector<double> raised = world.TimesOf("ObjectComeToThis.OnAvailable");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_NEAR(raised[0] - first, 3.0, 1e-4);
}

// The camera is 3 away on z and 4 on y, so the measured distance is 5 and must replace the 99 from
// the scene.
TEST(ObjectComeToThis, SetUpTakesTheMainCameraAndTheDistanceLimit) {
    TestWorld world(kStep);
    world.Load(R"({"objects": [
      {"id": "dest", "position": [0, 0, 3], "components": [ {"type": "ObjectComeToThis",
         "IsObjectCamera": true, "SetInitialDistanceAsDistanceLimit": true, "DistanceLimit": 99} ]},
      {"id": "cam", "tag": "MainCamera", "position": [0, 4, 0],
       "components": [ {"type": "Camera"} ]} ]})");
    world.Step();
    auto& destination = world.Get<ObjectComeToThis>("dest");
    EXPECT_EQ(destination.OtherObject.Get(), &world.Object("cam"));
    EXPECT_FLOAT_EQ(destination.DistanceLimit, 5.0f);
}

// With OtherObject unset there is nothing to arrive, so the destination stays available. The
// reaction methods can be called directly and have to cope with the empty reference on their own.
TEST(ObjectComeToThis, WithoutAMovedObjectNothingHappens) {
    TestWorld world(kStep);
    world.Load(R"({"objects": [ {"id": "dest", "components": [
      {"type": "ObjectComeToThis", "MakeAvailableOnStart": true, "Speed": [1, 1, 1],
       "ParentObjectWhenReached": {"ref": "dest"}, "SetFinalRotationOnReached": true,
       "DestroyOtherOnReached": true} ]} ]})");
    world.Step(3);
    auto& destination = world.Get<ObjectComeToThis>("dest");
    destination.SetParentObject();
    destination.SetFinalRotation();
    destination.DestroyOther();
    EXPECT_TRUE(world.TimesOf(kReached).empty());
    EXPECT_TRUE(destination.IsAvailable());
}

}  // namespace
