#include <gtest/gtest.h>

#include <vector>

#include "CarTestWorld.h"
#include "game/support/Support.h"
#include "game/vehicle/ObjectYRotatorWithXVelocity.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::ObjectYRotatorWithXVelocity;
using vehicle_tests::CarScene;
using vehicle_tests::CarTestWorld;
using vehicle_tests::DragComponent;
using vehicle_tests::Json;

/// Yaw limits of +-10 degrees, 2 degrees per driven step, 1.5 per step back.
Json YawComponent(const Json& overrides = Json::object()) {
    Json settings = {{"YRightRotation", 10},
                     {"YLeftRotation", -10},
                     {"RotationSpeed", 2},
                     {"RotateBackSpeed", 1.5},
                     {"MaxRotationSpeed", 4}};
    settings.update(overrides);
    return DragComponent(settings, "ObjectYRotatorWithXVelocity");
}

class YawTest : public testing::Test {
protected:
    void Load(const Json& overrides = Json::object()) {
        car.Load(CarScene(Json::array({YawComponent(overrides)})));
    }
    ObjectYRotatorWithXVelocity& Yaw() { return car.world.Get<ObjectYRotatorWithXVelocity>("car"); }
    /// The car's yaw in -180..180.
    float YawAngle() {
        return game::Support::GetAngle(car.Car().EulerAngles().y, game::Enums::EulerLimits::R180);
    }
    CarTestWorld car;
};

TEST_F(YawTest, DrivenYawStopsAtItsLimitWhileTheSidewaysMoveGoesOn) {
    Load({{"YRightRotation", 9}});
    car.DragFrom(500, 500, 50, 0);  // the first driven physics step comes in the next frame
    std::vector<float> yaws;
    for (int i = 0; i < 7; ++i) {
        car.world.Step();
        yaws.push_back(YawAngle());
    }
    // The limit is tested before the step, so the last step may overshoot it.
    std::vector<float> expected = {2, 4, 6, 8, 10, 10, 10};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(yaws[i], expected[i], 1e-3f);
    EXPECT_NEAR(car.CarX(), 0.8f, 1e-5f);
    EXPECT_TRUE(Yaw().IsAvailable());
}

TEST_F(YawTest, ACanceledTouchEndsTheTurn) {
    Load();
    car.DragFrom(500, 500, 50, 0);
    car.world.Step(2);
    ASSERT_NEAR(YawAngle(), 4.0f, 1e-3f);
    // The window cancels the touch when it loses focus. The physics step of that frame comes
    // before the hub reads the touch; from the next one on the car turns back, 1.5 per step.
    car.Cancel();
    EXPECT_NEAR(YawAngle(), 6.0f, 1e-3f);
    car.world.Step();
    EXPECT_NEAR(YawAngle(), 4.5f, 1e-3f);
    car.world.Step(5);
    EXPECT_NEAR(YawAngle(), 0.0f, 1e-3f);
    EXPECT_FALSE(Yaw().IsAvailable());
}

TEST_F(YawTest, AdjustableSpeedScalesTheYawStepWithTheSpeedRatio) {
    Load({{"AdjustableSpeed", true}, {"MaxSpeed", 0.3}, {"MaxDragDistanceForMaxSpeed", 200}});
    car.DragFrom(500, 500, -100, 0);  // sideways speed 0.2: ratio 0.5
    car.world.Step();
    EXPECT_NEAR(YawAngle(), -3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Yaw().CurrentRotationSpeed, 3.0f);
}

TEST_F(YawTest, LiftedFingerTurnsBackAtItsOwnSpeedAndSnapsExactlyStraight) {
    Load();
    car.Car().SetRotation(Quat::Euler(0, 10, 0));
    Yaw().SetIsAvailableTrue();
    std::vector<float> yaws;
    while (Yaw().IsAvailable() && yaws.size() < 20) {
        car.world.Step();
        yaws.push_back(YawAngle());
    }
    std::vector<float> expected = {8.5f, 7, 5.5f, 4, 2.5f, 0};
    ASSERT_EQ(yaws.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(yaws[i], expected[i], 1e-3f);
    EXPECT_EQ(car.Car().Rotation(), Quat::Identity());
}

struct BackStepCase {
    const char* name;
    Vec3 euler;
    float currentRotationSpeed;
    bool available;
    Vec3 expectedEuler;  // after one physics step with no finger
    bool expectedAvailable;
};

class BackStepTest : public YawTest, public testing::WithParamInterface<BackStepCase> {};

TEST_P(BackStepTest, OneStepWithTheFingerLifted) {
    const BackStepCase& c = GetParam();
    Load({{"RotateBackSpeed", 5}});
    car.Car().SetRotation(Quat::Euler(c.euler));
    Yaw().CurrentRotationSpeed = c.currentRotationSpeed;
    if (c.available) Yaw().SetIsAvailableTrue();
    car.world.Step();
    Vec3 euler = car.Car().EulerAngles();
    EXPECT_NEAR(euler.x, c.expectedEuler.x, 1e-3f);
    EXPECT_NEAR(euler.y, c.expectedEuler.y, 1e-3f);
    EXPECT_NEAR(euler.z, c.expectedEuler.z, 1e-3f);
    EXPECT_EQ(Yaw().IsAvailable(), c.expectedAvailable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackStepTest,
    testing::Values(
        // Within the latest step of straight: the exact identity, tilt cleared.
        BackStepCase{"SnapClearsTilt", {5, 0.4f, 357}, 0.5f, true, {0, 0, 0}, false},
        // 190 degrees counts as -170, so the car turns back to the right.
        BackStepCase{"WrappedYawTurnsRight", {0, 190, 0}, 0, true, {0, 195, 0}, true},
        BackStepCase{"LeftYawTurnsRight", {0, 340, 0}, 0, true, {0, 345, 0}, true},
        // Straight and not available: nothing changes, the tilt stays.
        BackStepCase{"IdleCarStays", {5, 0, 0}, 0, false, {5, 0, 0}, false}),
    [](const testing::TestParamInfo<BackStepCase>& info) { return std::string(info.param.name); });

TEST_F(YawTest, LeanBuildsUpOnDrivenStepsAndTurningBackTakesItAway) {
    Load({{"RotationSpeed", 1},
          {"YRightRotation", 45},
          {"Lean", {0, 0, -1}},
          {"RotateBackSpeed", 1},
          {"LeanBack", {0, 0, -1}}});
    car.DragFrom(500, 500, 50, 0);
    car.world.Step(10);
    EXPECT_NEAR(YawAngle(), 10.0f, 1e-3f);
    EXPECT_NEAR(car.Car().EulerAngles().z, 350.0f, 1e-3f);  // tilted by -10 about z
    car.Release();      // the finger still counts in this frame's physics step: 11
    car.world.Step(3);  // three steps back
    EXPECT_NEAR(YawAngle(), 8.0f, 1e-3f);
    EXPECT_NEAR(car.Car().EulerAngles().z, 352.0f, 1e-3f);
}

TEST_F(YawTest, AtTheSidewaysLimitTheHeldCarTurnsBack) {
    Load({{"MaxLimit", 0.1}});
    car.Car().SetRotation(Quat::Euler(0, 10, 0));
    car.DragFrom(500, 500, 50, 0);  // reaches the limit with this frame's step
    float before = YawAngle();
    car.world.Step();
    EXPECT_NEAR(YawAngle(), before - 1.5f, 1e-3f);
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
}

TEST_F(YawTest, EndingEventTurnsTheCarBackStraight) {
    Load();
    car.DragFrom(500, 500, 50, 0);
    car.world.Step(3);
    car.Manager().StartGameEndingEvent();
    car.world.Step(10);
    EXPECT_EQ(car.Car().Rotation(), Quat::Identity());
    EXPECT_FALSE(Yaw().IsAvailable());
}

}  // namespace
