/*
 * Builds a four-wheeled car scene as JSON, loads it into a test world and checks how suspension
 * tuning, engine torque and steering act on the wheel colliders and the rigidbody. A test first
 * loads the scene with its own overrides of the default settings, since the accessors look objects
 * up in the loaded scene. It then drags the finger, raises a signal or calls a component directly,
 * and reads the result from the wheels, the body or the signal trace. Finger positions are in
 * pixels, but the expected steering values are computed from the world distance the touch hub
 * reports.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CarTestWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/input/ClickEventsController.h"
#include "game/vehicle/CarEngine.h"
#include "game/vehicle/SteerController.h"
#include "game/vehicle/Suspansion.h"

namespace {

using engine::Quat;
using engine::Vec3;
using engine::WheelCollider;
using game::CarEngine;
using game::SteerController;
using game::Suspansion;
using vehicle_tests::CarTestWorld;
using vehicle_tests::Json;

// The collider is found through the object `id`, the drawn wheel through `id` plus "-visual". Both
// ids must exist in the scene; PhysicsCarScene creates them as children of the car under the same
// names.
Json WheelRef(const std::string& id) {
    return Json{{"Collider", {{"ref", id}, {"component", "WheelCollider"}}},
                {"Object", {{"ref", id + "-visual"}}}};
}

/// The physics car on a large ground, under a camera looking straight down from 20 m, so that
/// screen x maps to world x and screen y to world z. Four wheels of radius 0.4 sit 0.3 below
/// the car's origin; the car weighs 400 kg. `carSettings` go into the car's components by type.
std::string PhysicsCarScene(const Json& steer = Json::object(), const Json& engine = Json::object(),
                            const Json& suspension = Json::object(), Vec3 gravity = {0, -9.81f, 0},
                            float mass = 400) {
    Json steerComponent = {{"type", "SteerController"},
                           {"XMinLimit", -3},
                           {"XMaxLimit", 3},
                           {"MoveOffset", 0.2},
                           {"MinSteerAngle", 5},
                           {"MaxSteerAngle", 25},
                           {"MaxDragDistanceForMaxSpeed", 4},
                           {"MinSideVelocity", 1},
                           {"MaxSideVelocity", 3},
                           {"FrontWheels", Json::array({WheelRef("fl"), WheelRef("fr")})}};
    // Overrides replace whole top-level values and are not merged into them, so a test that passes
    // FrontWheels must give the full array.
    steerComponent.update(steer);
    Json engineComponent = {
        {"type", "CarEngine"},
        {"Wheels", Json::array({WheelRef("fl"), WheelRef("fr"), WheelRef("rl"), WheelRef("rr")})},
        {"MotorTorque", 100},
        {"BreakTorque", 500},
        {"InitialVelocity", 6}};
    engineComponent.update(engine);
    Json suspensionComponent = {{"type", "Suspansion"}};
    suspensionComponent.update(suspension);
    Json children = Json::array();
    const std::pair<const char*, Vec3> mounts[] = {{"fl", {-0.8f, -0.3f, 1.2f}},
                                                   {"fr", {0.8f, -0.3f, 1.2f}},
                                                   {"rl", {-0.8f, -0.3f, -1.2f}},
                                                   {"rr", {0.8f, -0.3f, -1.2f}}};
    for (const auto& [id, mount] : mounts) {
        // The car stands at y 0.9, which puts a mount at 0.6. With 0.3 of travel and a radius of
        // 0.4 the wheel can reach down to -0.1, below the ground's top at 0, so the untuned wheels
        // already touch.
        children.push_back(Json{{"id", id},
                                {"position", {mount.x, mount.y, mount.z}},
                                {"components", Json::array({Json{{"type", "WheelCollider"},
                                                                 {"radius", 0.4},
                                                                 {"suspensionDistance", 0.3}}})}});
        children.push_back(Json{{"id", std::string(id) + "-visual"},
                                {"position", {mount.x, mount.y - 0.15f, mount.z}}});
    }
    // Layer 7: the finger's rays pass through the car to the ground.
    Json car = {{"id", "car"},
                {"layer", 7},
                {"position", {0, 0.9, 0}},
                {"components", Json::array({Json{{"type", "Rigidbody"}, {"mass", mass}},
                                            Json{{"type", "BoxCollider"}, {"size", {1.6, 0.5, 3}}},
                                            engineComponent, suspensionComponent, steerComponent})},
                {"children", children}};
    // The game manager starts the run on a tap. The ground box is 1 thick and centred at -0.5, so
    // its top, where the finger's rays land, lies exactly at y = 0.
    Json objects = Json::array({
        Json{{"id", "hub"},
             {"components", Json::array({Json{{"type", "TouchController"}, {"IsTouch", true}}})}},
        Json{{"id", "gm"},
             {"components", Json::array({Json{{"type", "GameManager"},
                                              {"IsGameStartWithTap", true},
                                              {"StatusChangeTime", -1}}})}},
        Json{{"id", "camera"},
             {"tag", "MainCamera"},
             {"position", {0, 20, 0}},
             {"rotation", {90, 0, 0}},
             {"components", Json::array({Json{{"type", "Camera"}, {"fieldOfView", 60}}})}},
        Json{{"id", "ground"},
             {"position", {0, -0.5, 0}},
             {"components", Json::array({Json{{"type", "BoxCollider"}, {"size", {400, 1, 400}}}})}},
        car,
    });
    Json scene = {{"physics", {{"gravity", {gravity.x, gravity.y, gravity.z}}}},
                  {"objects", objects}};
    return scene.dump();
}

// The accessors search by id on each call instead of storing pointers, so a test that calls Load
// again in a loop reads the components of the newest scene.
class PhysicsCarTest : public testing::Test {
protected:
    void Load(const Json& steer = Json::object(), const Json& engine = Json::object(),
              const Json& suspension = Json::object(), Vec3 gravity = {0, -9.81f, 0},
              float mass = 400) {
        car.Load(PhysicsCarScene(steer, engine, suspension, gravity, mass));
    }
    WheelCollider& Wheel(const std::string& id) { return car.world.Get<WheelCollider>(id); }
    SteerController& Steer() { return car.world.Get<SteerController>("car"); }
    engine::Rigidbody& Body() { return car.world.Get<engine::Rigidbody>("car"); }
    game::ClickEventsController& Hub() { return *game::ClickEventsController::Instance.Get(); }
    /// World x distance between the points under the touch-down and held positions.
    float WorldDragX() {
        return Hub().GetHoldWorldPosition().x - Hub().GetInitialWorldPosition().x;
    }
    int Raises(const std::string& signal) {
        return static_cast<int>(car.world.TimesOf(signal).size());
    }

    CarTestWorld car;
};

// Suspension ------------------------------------------------------------------------------

TEST_F(PhysicsCarTest, SuspensionTuning) {
    struct Case {
        const char* name;
        Json settings;
        Vec3 gravity;
        float mass;
        float spring, damper, distance;
    };
    // In the first row 400 kg over four wheels is 100 kg each, the spring is 10 * 10 * 100 = 10000
    // and the damper 2 * 0.8 * sqrt(10000 * 100) = 1600. The travel lets the load rest halfway:
    // 100 * 9.81 / (10000 * 0.5) = 0.1962. The second row takes the length of the gravity vector,
    // 5 for (3, -4, 0), giving 0.1; its y part alone would give 0.08. With no frequency or no mass
    // the spring is 0, load over spring has no value, and the loaded travel of 0.3 stays.
    const Case cases[] = {
        {"frequency 10, ratio 0.8", Json::object(), {0, -9.81f, 0}, 400, 10000, 1600, 0.1962f},
        {"the scene's gravity", Json::object(), {3, -4, 0}, 400, 10000, 1600, 0.1f},
        {"travel kept when asked",
         {{"setSuspensionDistance", false}},
         {0, -9.81f, 0},
         400,
         10000,
         1600,
         0.3f},
        {"no frequency keeps the travel",
         {{"naturalFrequency", 0}},
         {0, -9.81f, 0},
         400,
         0,
         0,
         0.3f},
        {"no sprung mass keeps the travel", Json::object(), {0, -9.81f, 0}, 0, 0, 0, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Json::object(), Json::object(), c.settings, c.gravity, c.mass);
        for (const char* id : {"fl", "fr", "rl", "rr"}) {
            const WheelCollider& wheel = Wheel(id);
            EXPECT_NEAR(wheel.SuspensionSpring.Spring, c.spring, 1e-2f);
            EXPECT_NEAR(wheel.SuspensionSpring.Damper, c.damper, 1e-2f);
            EXPECT_FLOAT_EQ(wheel.SuspensionSpring.TargetPosition, 0.5f);
            EXPECT_NEAR(wheel.SuspensionDistance, c.distance, 1e-5f);
            // radius 0.4 + 0.3 below the origin - forceShift 0.03
            EXPECT_NEAR(wheel.ForceAppPointDistance, 0.67f, 1e-5f);
        }
    }
}

// Which wheels the tuning reaches: the car's subtree in hierarchy order, disabled colliders
// included, none below an inactive object; a change shows in the next frame.
TEST_F(PhysicsCarTest, SuspensionTuningReachesDisabledWheelsButNotInactiveObjects) {
    Load();
    // Marks the springs with 1, where the tuning gives 10000. Without the mark, values left by an
    // earlier tuning would make the checks pass. The spring is copied and written back whole, so
    // damper and target position stay.
    auto untune = [&] {
        for (const char* id : {"fl", "fr", "rl", "rr"}) {
            engine::JointSpring spring = Wheel(id).SuspensionSpring;
            spring.Spring = 1;
            Wheel(id).SetSuspensionSpring(spring);
        }
    };
    auto tuned = [&](const char* id) { return Wheel(id).SuspensionSpring.Spring != 1; };
    Wheel("fl").SetEnabled(false);
    car.world.Object("rr").SetActive(false);
    untune();
    car.world.Step();
    EXPECT_TRUE(tuned("fl")) << "disabled";
    EXPECT_TRUE(tuned("fr"));
    EXPECT_TRUE(tuned("rl"));
    EXPECT_FALSE(tuned("rr")) << "inactive";
    // The second round swaps the roles: rr comes back and must be tuned again, while rl is still
    // active but no longer hangs below the car.
    car.world.Object("rr").SetActive(true);
    Wheel("fl").SetEnabled(true);
    car.world.Object("rl").SetParent(nullptr);  // off the car
    untune();
    car.world.Step();
    EXPECT_TRUE(tuned("rr")) << "active again";
    EXPECT_FALSE(tuned("rl")) << "off the car";
}

TEST_F(PhysicsCarTest, TheTunedCarRestsAtTheTargetPositionUntilStarted) {
    Load();
    car.world.Step(250);
    for (const char* id : {"fl", "fr", "rl", "rr"}) {
        const WheelCollider& wheel = Wheel(id);
        Vec3 position;
        Quat rotation;
        wheel.GetWorldPose(position, rotation);
        // Share of the travel that is compressed: 0 with the wheel hanging at full travel, 1 with
        // it pushed up to its mount. With 0.1962 of travel the target of 0.5 puts the wheel centre
        // 0.0981 below the mount.
        float share = 1.0f - (wheel.Owner().Position().y - position.y) / wheel.SuspensionDistance;
        EXPECT_NEAR(share, 0.5f, 0.025f) << id;
    }
    EXPECT_LT(Body().Velocity().Length(), 1e-3f);
    EXPECT_NEAR(car.Car().Position().z, 0.0f, 1e-3f);
}

// Engine ----------------------------------------------------------------------------------

TEST_F(PhysicsCarTest, TheStartPushesAlongWorldForwardAndSetsTheTorque) {
    Load();
    EXPECT_EQ(Body().CenterOfMass, Vec3::Zero());
    car.Car().SetRotation(Quat::Euler(0, 90, 0));  // heading along +x
    // Raised directly, with no frame stepped afterwards, so the velocity read below is the push
    // alone. The car faces +x yet the 6 goes into z, which shows that the push ignores the
    // heading.
    car.Manager().OnGameStarted.Raise();
    Vec3 velocity = Body().Velocity();
    EXPECT_FLOAT_EQ(velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(velocity.z, 6.0f);
    for (const char* id : {"fl", "fr", "rl", "rr"}) {
        EXPECT_EQ(Wheel(id).MotorTorque(), 100.0f);
        EXPECT_EQ(Wheel(id).BrakeTorque(), 0.0f);
    }
    car.world.Get<CarEngine>("car").Brake();
    EXPECT_EQ(Wheel("rl").MotorTorque(), 0.0f);
    EXPECT_EQ(Wheel("rl").BrakeTorque(), 500.0f);
}

TEST_F(PhysicsCarTest, TheDrivenCarRollsForwardAndItsVisualWheelsFollowTheColliders) {
    Load();
    auto matchesCollider = [&](const char* id) {
        Vec3 position;
        Quat rotation;
        Wheel(id).GetWorldPose(position, rotation);
        return Quat::Angle(rotation, car.Object(std::string(id) + "-visual").Rotation()) < 0.01f;
    };
    EXPECT_TRUE(matchesCollider("fl"));  // before the start too
    car.Down(540, 960);
    car.Release();
    car.world.Step(100);
    // The start gives 6, so speed above that was added by the motor torque.
    EXPECT_GT(Body().Velocity().z, 6.0f);
    EXPECT_GT(car.Car().Position().z, 10.0f);
    EXPECT_GT(Wheel("rr").Rpm(), 0.0f);
    for (const char* id : {"fl", "fr", "rl", "rr"}) EXPECT_TRUE(matchesCollider(id)) << id;
}

// Steering --------------------------------------------------------------------------------

TEST_F(PhysicsCarTest, SteerAngleGrowsWithTheWorldDrag) {
    Load();
    car.DragFrom(540, 960, 60, 0);
    float drag = WorldDragX();
    ASSERT_GT(drag, 0.2f);
    // The angle runs from 5 to 25 degrees as the drag goes from 0 to 4 units: a drag of 1 gives 5
    // + 0.25 * 20 = 10.
    float expected = 5.0f + drag / 4.0f * 20.0f;
    EXPECT_NEAR(Wheel("fl").SteerAngle(), expected, 1e-3f);
    EXPECT_NEAR(Wheel("fr").SteerAngle(), expected, 1e-3f);
    EXPECT_EQ(Wheel("rl").SteerAngle(), 0.0f);  // only the front wheels steer
    EXPECT_NEAR(Steer().CurrentSteerAngle, expected, 1e-3f);
    EXPECT_NEAR(Steer().GetSpeedRatio(), drag / 4.0f, 1e-4f);

    car.HoldAt(540 - 60, 960);  // left of the anchor
    // WorldDragX is negative here, so subtracting it adds its size: a drag of -1 gives -(5 + 5) =
    // -10.
    EXPECT_NEAR(Wheel("fl").SteerAngle(), -(5.0f - WorldDragX() / 4.0f * 20.0f), 1e-3f);
    car.Release();
    EXPECT_EQ(Wheel("fl").SteerAngle(), 0.0f);
}

// The steer angle and the side push each measure the drag as the scene stands when they run:
// a listener of the steer signal that lifts the camera (so the same finger drag spans twice
// the world) changes the side push of the same frame.
TEST_F(PhysicsCarTest, TheSidePushMeasuresTheDragAfterTheSteerSignal) {
    // Wide limits keep the ratio far from 1 even after the drag doubles; at the maximum both
    // measurements would look alike.
    Load({{"MaxDragDistanceForMaxSpeed", 40}, {"MaxSideVelocity", 30}});
    engine::SceneObject& camera = car.Object("camera");
    float steerDrag = 0;
    // The drag must raise this signal just once: a second raise would record the drag under the
    // camera already lifted, and the two values would no longer differ.
    Steer().OnSteerAngleNotZero.Subscribe([&] {
        steerDrag = WorldDragX();
        camera.SetPosition({0, 40, 0});
    });
    car.DragFrom(540, 960, 60, 0);
    float sideDrag = WorldDragX();
    ASSERT_GT(steerDrag, 0.2f);
    EXPECT_GT(sideDrag, 1.5f * steerDrag);
    EXPECT_NEAR(Steer().CurrentSteerAngle, 5.0f + steerDrag / 40.0f * 20.0f, 1e-3f);
    EXPECT_NEAR(Steer().SideVelocity, 1.0f + sideDrag / 40.0f * 29.0f, 1e-3f);
}

TEST_F(PhysicsCarTest, ADiagonalDragCountsItsVerticalPart) {
    Load();
    car.DragFrom(540, 960, 60, 0);
    float straight = Wheel("fl").SteerAngle();
    car.Release();
    car.DragFrom(540, 960, 60, 120);
    // By length, 60 by 120 pixels is about 134, more than twice the first drag. Counting the
    // horizontal part alone would give the same angle both times.
    EXPECT_GT(Wheel("fl").SteerAngle(), straight + 1.0f);
}

TEST_F(PhysicsCarTest, TheDeadZoneIsInclusiveAtItsEdge) {
    Load();
    car.DragFrom(540, 960, 40, 0);
    float drag = WorldDragX();
    // The held finger and the camera don't move, so the next frame measures this very same float
    // and the comparison with MoveOffset is an exact tie.
    Steer().MoveOffset = drag;  // exactly at the edge
    int straight = Raises("SteerController.OnSteerAngleZero");
    car.world.Step();
    EXPECT_EQ(Wheel("fl").SteerAngle(), 0.0f);
    EXPECT_EQ(Raises("SteerController.OnSteerAngleZero"), straight + 1);
    Steer().MoveOffset = drag - 0.001f;
    car.world.Step();
    EXPECT_GT(Wheel("fl").SteerAngle(), 0.0f);
}

TEST_F(PhysicsCarTest, EveryHeldFrameWithASteerRaisesNotZeroAgain) {
    Load();
    car.DragFrom(540, 960, 60, 0);
    int raises = Raises("SteerController.OnSteerAngleNotZero");
    // The angle stays the same over these frames, so the signal reports a held steer once per
    // frame and not a change; listeners have to bear repeats.
    car.world.Step(3);
    EXPECT_EQ(Raises("SteerController.OnSteerAngleNotZero"), raises + 3);
}

TEST_F(PhysicsCarTest, NoSteeringPastALimitTowardIt) {
    Load({{"XMaxLimit", 0.0}});  // the car stands at x = 0: at the limit
    car.DragFrom(540, 960, 60, 0);
    EXPECT_EQ(Wheel("fl").SteerAngle(), 0.0f);
    car.HoldAt(480, 960);
    EXPECT_LT(Wheel("fl").SteerAngle(), 0.0f);
}

TEST_F(PhysicsCarTest, DegenerateDragLimitsGiveTheMaximum) {
    for (float limit : {0.0f, -1.0f}) {
        SCOPED_TRACE(limit);
        Load({{"MaxDragDistanceForMaxSpeed", limit}});
        car.DragFrom(540, 960, 60, 0);
        // Dividing by 0 or by -1 would give an infinite or a negative ratio. The exact comparison
        // shows that the ratio counts as a full 1: 5 + 20 = 25 degrees and side speed 3.
        EXPECT_EQ(Wheel("fl").SteerAngle(), 25.0f);
        EXPECT_EQ(Steer().SideVelocity, 3.0f);
    }
}

TEST_F(PhysicsCarTest, SidePushOnlyRaisesTheSpeedOnTheFingersSide) {
    struct Case {
        const char* name;
        float maxSide;
        float startX;
        bool right;
        float expectedX;
    };
    // Pushing right gives the larger of the current x speed and the target, pushing left the
    // smaller of it and the negated target: 5 against 3 stays 5, and 5 against -3 becomes -3.
    const Case cases[] = {{"sliding right faster than the right target", 3, 5, true, 5},
                          {"sliding right, pushed left", 3, 5, false, -3},
                          {"standing, pushed right", 3, 0, true, 3},
                          {"side push off", 0, 0, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Equal minimum and maximum make the target independent of the drag, as no finger is down
        // here.
        Load({{"MinSideVelocity", c.maxSide}, {"MaxSideVelocity", c.maxSide}});
        Body().SetVelocity({c.startX, 0, 2});
        Steer().SetAdditionalSideVelocity(c.right);
        EXPECT_FLOAT_EQ(Body().Velocity().x, c.expectedX);
        EXPECT_FLOAT_EQ(Body().Velocity().z, 2.0f);
    }
}

TEST_F(PhysicsCarTest, TheHeadingLimitClampsTheYaw) {
    struct Case {
        float yaw;
        float expected;
    };
    for (Case c : {Case{40, 30}, Case{-35, -30}, Case{10, 10}}) {
        SCOPED_TRACE(c.yaw);
        Load({{"RotationLimitIsActive", true}, {"RotationLimit", 30}});
        car.Car().SetRotation(Quat::Euler(0, c.yaw, 0));
        Steer().Move();
        float yaw = car.Car().Rotation().EulerAngles().y;
        // Euler angles may come back as 0 to 360, so a clamped -30 reads as 330 and is brought
        // back before comparing.
        if (yaw > 180.0f) yaw -= 360.0f;
        EXPECT_NEAR(yaw, c.expected, 1e-3f);
    }
}

TEST_F(PhysicsCarTest, SteeringStopsWhenTheEndingEventStarts) {
    Load();
    car.Manager().IsGameEndingEventStarted = true;
    car.DragFrom(540, 960, 60, 0);
    EXPECT_EQ(Wheel("fl").SteerAngle(), 0.0f);
}

}  // namespace
