// The camera follower's end glide and the look-at that turns the main camera.
#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "game/behaviours/ObjectFollower.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

// The expected end is the finish at (0, 0, 100) plus the level's ending offset of (0, 5, -8),
// which gives (0, 5, 92).
TEST(CameraFollowerControllerTest, EndOfRunGlidesToTheFinishPlusTheLevelOffset) {
    TestWorld world(0.05f);
    world.Load(R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager", "EndTime": 0,
         "GameEndPosition": {"ref": "finish"}} ]},
      {"id": "levels", "components": [ {"type": "LevelManager", "CurrentScene": 4,
         "NextScene": 5, "GameEndingOffset": [0, 5, -8]} ]},
      {"id": "finish", "position": [0, 0, 100]},
      {"id": "car", "position": [0, 0, 10]},
      {"id": "camera", "position": [0, 4, 2], "components": [
         {"type": "ObjectFollower", "FollowingObject": {"ref": "car"}, "FollowZ": true},
         {"type": "CameraFollowerController"} ]} ]})");
    world.Step();
    // The follower has to be off as soon as this call returns, since no step runs before the
    // check.
    world.Get<game::GameManager>("gm").EndGameInvoker();
    EXPECT_FALSE(world.Get<game::ObjectFollower>("camera").IsEnabled());
    world.Object("car").SetPosition({0, 0, 50});  // the follower no longer follows
    // Four frames of 0.05 s are too few for the glide and two more complete it. The exact
    // comparison afterwards needs a glide that lands on its target, not one that only closes in on
    // it.
    world.RunFor(0.2f);
    EXPECT_NE(world.Object("camera").Position(), engine::Vec3(0, 5, 92));
    world.RunFor(0.1f);
    EXPECT_EQ(world.Object("camera").Position(), engine::Vec3(0, 5, 92));
}

TEST(CameraLookAtThisTest, TurnsTheMainCameraAFractionPerStep) {
    // With frames of 0.02 s the two rates give t = 10 * 0.02 = 0.2 and t = 100 * 0.02 = 2, which
    // is clamped to 1.
    for (float rate : {10.0f, 100.0f}) {
        TestWorld world(0.02f);
        world.Load(R"({"objects": [
          {"id": "cam", "tag": "MainCamera", "components": [ {"type": "Camera"} ]},
          {"id": "sign", "position": [10, 0, 0], "components": [ {"type": "CameraLookAtThis",
             "AvailableOnStart": true, "DegreesPerSecond": )" + std::to_string(rate) + "} ]} ]}");
        world.Step();
        // Measures the turn still left to the sign. The whole turn is 90 degrees, so a fifth of it
        // leaves 72; a normalized linear blend would leave about 72.9, which the tolerance of 1.5
        // also admits.
        float angle = engine::Quat::Angle(world.Object("cam").Rotation(),
                                          engine::Quat::LookRotation({1, 0, 0}));
        // t = 0.2 closes about a fifth of the turn; t clamped to 1 faces it at once.
        EXPECT_NEAR(angle, rate == 100.0f ? 0.0f : 72.0f, 1.5f);
    }
}

}  // namespace
