// Followers, look-at and copiers: what each keeps, on which axes, and when it acts.
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "game/behaviours/ObjectFollower.h"
#include "game/behaviours/ObjectLookTo.h"
#include "game/gameflow/GameManager.h"
#include "game/vehicle/SteerController.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// leaderX is where the leader is moved from its loaded x of 2. expectedX is the follower's x one
// frame later.
struct FollowCase {
    const char* settings;
    float leaderX;
    float expectedX;
};

TEST(ObjectFollowerTest, FollowsChosenAxesWithinStrictLimits) {
    // The follower starts at 0 and the leader at 2, so the offset is -2 and a leader at 5 gives 3.
    // A MaxX of 1 cuts that to 1, and a leader at 0 gives -2, raised to 0. In the fourth case 3 -
    // 2 = 1 is below MinX, and the result stays at 4 although MaxX is 1.
    const FollowCase cases[] = {
        {R"("FollowX": true)", 5, 3},                                           // offset 2 kept
        {R"("FollowX": true, "IsThereLimitX": true, "MinX": 0, "MaxX": 1)", 5, 1},
        {R"("FollowX": true, "IsThereLimitX": true, "MinX": 0, "MaxX": 1)", -0, 0},
        {R"("FollowX": true, "IsThereLimitX": true, "MinX": 4, "MaxX": 1)", 3, 4},  // min first
        {R"("FollowY": true)", 5, 0},                                           // x untouched
    };
    for (const FollowCase& c : cases) {
        TestWorld world;
        world.Load(std::string(R"({"objects": [
          {"id": "leader", "position": [2, 1, 0]},
          {"id": "follower", "position": [0, 7, 9], "components": [
             {"type": "ObjectFollower", "FollowingObject": {"ref": "leader"}, )") +
                   c.settings + "} ]} ]}");
        // The leader moves before the first frame, so the offset has to come from the loaded
        // positions. Taken after this move it would be -5, and the follower would stay at 0.
        world.Object("leader").SetPosition({c.leaderX, 1, 0});
        world.Step();
        engine::Vec3 position = world.Object("follower").Position();
        EXPECT_FLOAT_EQ(position.x, c.expectedX) << c.settings;
        EXPECT_FLOAT_EQ(position.z, 9) << c.settings;
    }
}

TEST(ObjectLookToTest, TurnsAFractionPerStepAndSnapsWhenTheRateIsHigh) {
    // The rate times the 0.02 second step is the fraction turned: 10 gives 0.2, leaving 72 of the
    // 90 degrees, and 100 gives 2, which is more than the whole turn and so ends on the target.
    for (float rate : {10.0f, 100.0f}) {
        TestWorld world(0.02f);
        world.Load(R"({"objects": [
          {"id": "target", "position": [10, 0, 0]},
          {"id": "looker", "components": [ {"type": "ObjectLookTo", "LookTo": {"ref": "target"},
             "ActivateOnAwake": true, "DegreesPerSecond": )" + std::to_string(rate) + "} ]} ]}");
        world.Step();
        engine::Quat facing = engine::Quat::LookRotation({1, 0, 0});
        float angle = engine::Quat::Angle(world.Object("looker").Rotation(), facing);
        if (rate == 100.0f) EXPECT_NEAR(angle, 0.0f, 0.05f);
        else EXPECT_NEAR(angle, 90.0f * 0.8f, 1.5f) << "t = 0.2 closes a fifth of the turn";
    }
}

TEST(ObjectLookToTest, EndingSequenceStopsItAndDropsTheTarget) {
    TestWorld world(0.02f);
    world.Load(R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager", "EndTime": 0} ]},
      {"id": "target", "position": [10, 0, 0]},
      {"id": "looker", "components": [ {"type": "ObjectLookTo", "LookTo": {"ref": "target"},
         "ActivateOnStart": true, "DeactivateOnEndGameStarted": true} ]} ]})");
    world.Step();
    auto& looker = world.Get<game::ObjectLookTo>("looker");
    EXPECT_TRUE(looker.IsAvailable());
    world.Get<game::GameManager>("gm").EndGameInvoker();
    // No step runs after EndGameInvoker, so the looker has to stop and drop its target within that
    // call.
    EXPECT_FALSE(looker.IsAvailable());
    EXPECT_EQ(looker.LookTo.Get(), nullptr);
    // Activating and stopping together raise OnSet once over the whole run.
    EXPECT_EQ(world.TimesOf("ObjectLookTo.OnSet").size(), 1u);
}

TEST(ObjectLookToTest, TurnsOnlyWhileTheSteeringIsStraight) {
    TestWorld world(0.02f);
    world.Load(R"({"objects": [
      {"id": "car", "components": [ {"type": "SteerController"} ]},
      {"id": "looker", "components": [ {"type": "ObjectLookTo", "ActivateOnAwake": true,
         "Steer": {"ref": "car"}} ]} ]})");
    world.Step();
    auto& looker = world.Get<game::ObjectLookTo>("looker");
    auto& steer = world.Get<game::SteerController>("car");
    // The steering events are raised by hand, so no driving input is needed. The looker has no
    // target, so the test reads its availability and not a rotation.
    steer.OnSteerAngleNotZero.Raise();
    EXPECT_FALSE(looker.IsAvailable());
    steer.OnSteerAngleZero.Raise();
    EXPECT_TRUE(looker.IsAvailable());
}

TEST(CopiersTest, LockerPinsOneAxisAndYawCopierTakesOnlyTheYaw) {
    TestWorld world;
    world.Load(R"({"objects": [
      {"id": "cam", "tag": "MainCamera", "position": [1, 2, 3], "components": [ {"type": "Camera"} ]},
      {"id": "parent", "children": [
        {"id": "locked", "position": [0, 2, 0], "components": [ {"type": "PositionLocker", "Axis": "Y"} ]} ]},
      {"id": "source", "rotation": [30, 45, 10]},
      {"id": "copier", "rotation": [5, 0, 7], "components": [
         {"type": "RotationAxisCopier", "CopyFrom": {"ref": "source"}} ]},
      {"id": "placed", "components": [ {"type": "SetPositionAsCameraPosition"} ]} ]})");
    // The parent's move would carry the child from (0, 2, 0) to (4, 11, 6). The locker puts only y
    // back to 2, while x and z follow the parent.
    world.Object("parent").SetPosition({4, 9, 6});
    world.Step();
    EXPECT_EQ(world.Object("locked").Position(), engine::Vec3(4, 2, 6));
    engine::Vec3 copied = world.Object("copier").LocalEulerAngles();
    // The copier keeps its own x of 5 and z of 7 and takes just the 45 from the source, whose 30
    // and 10 must not come through.
    EXPECT_NEAR(copied.x, 5, 1e-3f);
    EXPECT_NEAR(copied.y, 45, 1e-3f);
    EXPECT_NEAR(copied.z, 7, 1e-3f);
    EXPECT_EQ(world.Object("placed").Position(), engine::Vec3(1, 2, 3));
    EXPECT_TRUE(world.Object("placed").Components().empty()) << "removes itself";
}

}  // namespace
