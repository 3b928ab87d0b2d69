// Track points: triggers that turn, place or hand the car to fly-to destinations, once each.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/behaviours/ComeToThisStarter.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/behaviours/Point.h"
#include "game/behaviours/PointPositioner.h"
#include "game/vehicle/ObjectStraightVelocityController.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// Two movers with a Point (the car and a second car) and one without; `trigger` is placed at
// z = 10, and each mover is put into it by hand.
std::string TrackScene(const std::string& trigger) {
    // The trigger text is spliced in as the last component of the trigger object, so it has to be
    // one complete JSON object without a trailing comma. The box is 2 deep around z = 10 and so
    // covers z from 9 to 11, clear of the starting places of all three movers.
    return R"({"objects": [
      {"id": "car", "components": [ {"type": "Point"}, {"type": "BoxCollider"},
         {"type": "Rigidbody", "useGravity": false},
         {"type": "ObjectStraightVelocityController"} ],
       "children": [ {"id": "wheel"}, {"id": "spoiler"} ]},
      {"id": "other", "position": [0, 0, -20], "components": [ {"type": "Point"}, {"type": "BoxCollider"},
         {"type": "Rigidbody", "isKinematic": true, "useGravity": false} ]},
      {"id": "plain", "position": [0, 0, -40], "components": [ {"type": "BoxCollider"},
         {"type": "Rigidbody", "isKinematic": true, "useGravity": false} ]},
      {"id": "ref", "position": [2, 5, 7]},
      {"id": "dest", "position": [0, 0, 30], "components": [ {"type": "ObjectComeToThis", "Speed": [1, 1, 1]} ]},
      {"id": "trigger", "position": [0, 0, 10], "components": [
         {"type": "BoxCollider", "size": [4, 4, 2], "isTrigger": true}, )" +
           trigger + "]} ]}";
}

// Teleports the object into the trigger instead of driving it there. Two steps are run because an
// effect and the removal of the component that caused it can show up one step apart.
void Enter(TestWorld& world, const std::string& id, engine::Vec3 at = {0, 0, 10}) {
    world.Object(id).SetPosition(at);
    world.Step(2);
}

TEST(TrackPointsTest, PositionerCopiesListedAxesOnceThenRemovesItself) {
    TestWorld world(0.02f);
    world.Load(TrackScene(R"({"type": "PointPositioner", "Positioning": {"ref": "ref"}, "Axises": ["X", "Z"]})"));
    // Parks the car behind the other movers before the first step, so that the first body to enter
    // the trigger is the one without a Point.
    world.Object("car").SetPosition({0, 0, -60});
    world.Step();
    Enter(world, "plain");
    ASSERT_NE(world.Object("trigger").GetComponent<game::PointPositioner>(), nullptr)
        << "no Point: still waiting";
    // The height of 1 differs from the 5 of the reference at (2, 5, 7), so a copied Y would show.
    // With only X and Z listed the car ends at (2, 1, 7).
    world.Object("car").SetPosition({0, 1, 10});
    world.Step();
    EXPECT_EQ(world.Object("car").Position(), engine::Vec3(2, 1, 7));
    world.Step();
    EXPECT_EQ(world.Object("trigger").GetComponent<game::PointPositioner>(), nullptr);
}

TEST(TrackPointsTest, StarterHandsTheFirstPointToItsDestinationAndStopsItsDriving) {
    // Without a GoTo the car is still made kinematic and its driving is still switched off; only
    // the destination stays untouched.
    for (bool withGoTo : {true, false}) {
        TestWorld world(0.02f);
        world.Load(TrackScene(withGoTo ? R"({"type": "ComeToThisStarter", "GoTo": {"ref": "dest"}})"
                                       : R"({"type": "ComeToThisStarter"})"));
        world.Object("car").SetPosition({0, 0, -60});
        world.Step();
        // A body without a Point must not use up the starter, or the car coming next would be
        // ignored.
        Enter(world, "plain");
        Enter(world, "car");
        auto& destination = world.Get<game::ObjectComeToThis>("dest");
        EXPECT_EQ(destination.OtherObject.Get(), withGoTo ? &world.Object("car") : nullptr);
        EXPECT_EQ(destination.IsAvailable(), withGoTo);
        EXPECT_TRUE(world.Get<engine::Rigidbody>("car").IsKinematic);
        EXPECT_FALSE(world.Get<game::ObjectStraightVelocityController>("car").IsEnabled());
        // A second point later is ignored, even after the first has left.
        Enter(world, "other");
        EXPECT_EQ(destination.OtherObject.Get(), withGoTo ? &world.Object("car") : nullptr);
    }
}

// The turn is spread over one second, so each wait of 1.1 s outlasts it before the yaw is read.
TEST(TrackPointsTest, LookerTurnsEachKindOnceOverOneSecond) {
    TestWorld world(0.02f);
    world.Load(TrackScene(R"({"type": "PointLooker", "Rotation": [0, 90, 0]})"));
    world.Object("car").SetPosition({0, 0, -60});
    world.Step();
    Enter(world, "car");
    world.RunFor(1.1f);
    EXPECT_NEAR(world.Object("car").EulerAngles().y, 90, 0.01f);
    // Starts the second mover from a known yaw of 0, so that any turn would show as a difference
    // from it.
    world.Object("other").SetRotation(engine::Quat::Identity());
    Enter(world, "other");
    world.RunFor(1.1f);
    EXPECT_NEAR(world.Object("other").EulerAngles().y, 0, 0.01f) << "a second point is not turned";
}

TEST(TrackPointsTest, PointRemembersItsFirstChildrenAndPutsThemBack) {
    TestWorld world;
    world.Load(TrackScene(R"({"type": "PointLooker"})"));
    auto& point = world.Get<game::Point>("car");
    // No step has run yet, so the children must have been remembered before this move. The spoiler
    // is taken away to prove that the next call restores it from that memory and not from the
    // current hierarchy.
    world.Object("spoiler").SetParent(&world.Object("ref"), true);
    point.SetFirstChildrenParentasThis();
    EXPECT_EQ(world.Object("spoiler").Parent(), &world.Object("car"));
    point.SetFirstChildrenParent(&world.Object("ref"));
    EXPECT_EQ(world.Object("wheel").Parent(), &world.Object("ref"));
}

}  // namespace
