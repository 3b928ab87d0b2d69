// The virtual camera's follow offset and lens transitions, the camera gates that set them, and
// the rig that hands them to the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camrig/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "game/camera/VistarigFollowOffsetChanger.h"
#include "game/camera/VistarigFollowOffsetController.h"
#include "support/TestWorld.h"

namespace {

using game::VistarigFollowOffsetController;
using testing_support::TestWorld;

// A virtual camera with the controller, filmed by a main camera; 0.02 s frames, one physics
// step each.
std::string CameraScene(float lens, const std::string& extra = "") {
    // The extra text lands right after the virtual camera's object inside the array, so it must be
    // empty or begin with a comma.
    return R"({"objects": [
      {"id": "main", "tag": "MainCamera", "components": [ {"type": "Camera"} ]},
      {"id": "vcam", "components": [ {"type": "VirtualCamera", "fieldOfView": )" +
           std::to_string(lens) + R"(},
         {"type": "CameraBody", "followOffset": [0, 3, -6]},
         {"type": "VistarigFollowOffsetController", "ChangeSpeed": 0.2} ]})" +
           extra + "]}";
}

// The way from (0, 3, -6) to (0, 5, -10) is sqrt(20) = 4.4721 long, and the speed of 0.5 is a
// distance per step, not per second. Seven steps cover 3.5, leaving 0.9721 along the line, or
// 0.8695 in z. The eighth would leave 0.4721, less than one step, and there the offset takes the
// exact target.
TEST(FollowOffsetTest, OffsetStepsAlongTheLineAndSnapsOnTheEighthStep) {
    TestWorld world(0.02f);
    world.Load(CameraScene(60));
    auto& controller = world.Get<VistarigFollowOffsetController>("vcam");
    auto& body = world.Get<engine::CameraBody>("vcam");
    world.Step();
    controller.SetNewOffset({0, 5, -10}, 0.5f);
    EXPECT_TRUE(controller.IsAvailable());
    world.Step(7);
    EXPECT_NEAR(body.followOffset.z - -10.0f, 0.8695f, 1e-3f);
    EXPECT_TRUE(controller.IsAvailable());
    world.Step();
    EXPECT_EQ(body.followOffset, engine::Vec3(0, 5, -10));
    EXPECT_FALSE(controller.IsAvailable());
    // The direction is of unit length and outlives the arrival: 2 / 4.4721 = 0.4472.
    EXPECT_NEAR(controller.Direction.y, 0.4472f, 1e-4f);
    EXPECT_EQ(world.TimesOf("VistarigFollowOffsetController.OnReachedTarget").size(), 1u);
}

TEST(FollowOffsetTest, SpeedIsKeptWithoutOneAndNeverRunsAwayWhenNegative) {
    TestWorld world(0.02f);
    world.Load(CameraScene(60));
    auto& controller = world.Get<VistarigFollowOffsetController>("vcam");
    auto& body = world.Get<engine::CameraBody>("vcam");
    world.Step();
    // No step runs between the two calls, so this target is replaced before the offset can move
    // towards it. The call is there to show that leaving out the speed keeps the 0.2 from the
    // scene.
    controller.SetNewOffset({0, 3, -7});
    EXPECT_FLOAT_EQ(controller.ChangeSpeed, 0.2f);
    // A negative speed must not carry the offset away from its target. After 50 steps it is still
    // at its start, and the controller stays available because the target was not reached.
    controller.SetNewOffset({0, 3, -20}, -0.5f);
    world.Step(50);
    EXPECT_EQ(body.followOffset, engine::Vec3(0, 3, -6));
    EXPECT_TRUE(controller.IsAvailable());
}

struct LensCase {
    float start;
    // May be fractional, in which case whole-degree steps from a rounded start cannot land on it.
    float target;
    float roundedTo;  // the lens right after the call
    float after;      // the lens `seconds` later
    float seconds;
    const char* why;
};

TEST(FollowOffsetTest, LensRoundsHalfToEvenThenStepsOneDegreeAtATime) {
    // Halves go to the even neighbour: 60.5 becomes 60, while 61.5 becomes 62 and 59.5 becomes 60.
    // From 50 towards 52.5 the lens runs 51, 52, 53 and stops at the first value past the target;
    // towards 47.5 it runs 49, 48, 47.
    const LensCase cases[] = {
        {60.5f, 40, 60, 40, 1.0f, "20 steps of 0.05 s"},
        {61.5f, 62, 62, 62, 0.5f, "already there after rounding"},
        {59.5f, 60, 60, 60, 0.5f, "nothing scheduled"},
        {50, 52.5f, 50, 53, 1.0f, "a fractional target stops one step past it"},
        {50, 47.5f, 50, 47, 1.0f, "downwards too"},
    };
    for (const LensCase& c : cases) {
        TestWorld world(0.01f);
        world.Load(CameraScene(c.start));
        auto& controller = world.Get<VistarigFollowOffsetController>("vcam");
        // A reference to the live field, so each later check reads the current lens without
        // fetching it again.
        auto& lens = world.Get<engine::VirtualCamera>("vcam").fieldOfView;
        world.Step();
        world.ClearTrace();
        controller.SetTargetFieldOfView(c.target);
        EXPECT_EQ(lens, c.roundedTo) << c.why;
        // The event is raised once per call, even in the cases where the lens has nowhere to go.
        EXPECT_EQ(world.TimesOf("VistarigFollowOffsetController.OnTargetFieldOfViewSet").size(), 1u);
        // The extra half frame keeps the check from falling exactly on the moment of the last
        // step.
        world.RunFor(c.seconds + 0.005f);
        EXPECT_EQ(lens, c.after) << c.why;
        world.RunFor(1.0f);
        EXPECT_EQ(lens, c.after) << c.why << ": the steps have stopped";
    }
}

TEST(FollowOffsetTest, FortyDegreesFromSixtyTakesTwentyStepsInOneSecond) {
    TestWorld world(0.01f);
    world.Load(CameraScene(60.5f));
    world.Step();
    // Drops what was traced during start-up, so that the count below belongs to this call alone.
    world.ClearTrace();
    world.Get<VistarigFollowOffsetController>("vcam").SetTargetFieldOfView(40);
    world.RunFor(2.0f);
    auto steps = world.TimesOf("VistarigFollowOffsetController.OnFieldOfViewChanged");
    ASSERT_EQ(steps.size(), 20u);
    // Twenty steps have nineteen gaps of 0.05 s between them, hence 0.95 s. The tolerance is just
    // over one frame of 0.01 s.
    EXPECT_NEAR(steps.back() - steps.front(), 0.95, 0.011);
}

TEST(FollowOffsetTest, GateActsOnceForTheCameraAndWaitsForOtherColliders) {
    const std::string gate = R"(,
      {"id": "box", "position": [0, 0, 10], "components": [ {"type": "BoxCollider"},
         {"type": "Rigidbody", "isKinematic": true, "useGravity": false} ]},
      {"id": "gate", "position": [0, 0, 10], "components": [
         {"type": "BoxCollider", "size": [4, 4, 1], "isTrigger": true},
         {"type": "VistarigFollowOffsetChanger", "Target": [2, 6, -12]} ]})";
    // The collider and body are inserted in front of the CameraBody entry, as a replacement of
    // zero characters. The searched text must match CameraScene to the letter: if it is not found,
    // the position is npos and replace throws.
    std::string scene = CameraScene(60, gate);
    // The camera carries its own collider so that it meets the gates.
    scene.replace(scene.find(R"({"type": "CameraBody")"), 0,
                  R"({"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}, )");
    TestWorld world(0.02f);
    world.Load(scene);
    // The box already stands inside the gate when the scene loads, while the camera at the origin
    // is clear of it.
    world.Step(2);
    auto* changer = world.Object("gate").GetComponent<game::VistarigFollowOffsetChanger>();
    ASSERT_NE(changer, nullptr) << "the box has no controller: the gate waits";
    world.Object("vcam").SetPosition({0, 0, 10});
    world.Step(2);
    auto& controller = world.Get<VistarigFollowOffsetController>("vcam");
    EXPECT_EQ(controller.Target, engine::Vec3(2, 6, -12));
    EXPECT_FLOAT_EQ(controller.ChangeSpeed, 1.0f) << "the changer's default speed";
    // The component is looked up anew because the earlier pointer refers to one that has been
    // removed by now.
    EXPECT_EQ(world.Object("gate").GetComponent<game::VistarigFollowOffsetChanger>(), nullptr);
}

// Both 0 and -20 are raised to 1, 200 is lowered to 179, and 75 passes through unchanged.
TEST(CameraRigTest, LensHandedToTheMainCameraStaysWithinOneTo179Degrees) {
    for (float lens : {0.0f, -20.0f, 200.0f, 75.0f}) {
        TestWorld world(0.02f);
        world.Load(CameraScene(lens));
        world.Step();
        float handed = world.Get<engine::Camera>("main").fieldOfView;
        EXPECT_EQ(handed, std::clamp(lens, 1.0f, 179.0f)) << lens;
    }
}

}  // namespace
