/*
 * Drives the car sideways with a simulated finger and checks the step size, dead zone, limits,
 * wheel turn and body tilt. DragFrom spends one frame on the touch-down, which sets the anchor,
 * and one on the move, which makes the first step; each further frame with the finger held adds
 * another. Expected positions are therefore the step, 0.1 by default, times the number of drag
 * frames. No test here starts the run, so the drag has to work without that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CarTestWorld.h"
#include "game/vehicle/ObjectAxisVelocityController.h"

namespace {

using engine::Quat;
using game::ObjectAxisVelocityController;
using vehicle_tests::CarScene;
using vehicle_tests::CarTestWorld;
using vehicle_tests::DragComponent;
using vehicle_tests::Json;

class LateralDragTest : public testing::Test {
protected:
    // `overrides` replaces whole settings of the default drag component, and `manager` those of
    // the GameManager.
    void Load(const Json& overrides = Json::object(), const Json& manager = Json::object()) {
        car.Load(CarScene(Json::array({DragComponent(overrides)}), manager));
    }
    // Looks the component up on each call and gives null once it has been removed, which the end
    // request test relies on.
    ObjectAxisVelocityController* Drag() {
        return car.Car().GetComponent<ObjectAxisVelocityController>();
    }
    CarTestWorld car;
};

TEST_F(LateralDragTest, TheAnchorIsWhereTheCurrentTouchBegan) {
    Load();
    car.DragFrom(500, 500, 100, 0);
    // One step came from DragFrom, so two more make 0.3.
    car.world.Step(2);
    EXPECT_NEAR(car.CarX(), 0.3f, 1e-5f);
    car.Release();

    // A finger right of the first anchor but left of the new one steers left.
    car.DragFrom(800, 500, -50, 0);
    // The finger is at 750 and the new anchor at 800, so the car goes back from 0.3 to 0.2.
    // Against the old anchor at 500 it would have gone on to 0.4.
    EXPECT_NEAR(car.CarX(), 0.2f, 1e-5f);
    // Held still outside the dead zone, it keeps moving every frame.
    car.world.Step(3);
    EXPECT_NEAR(car.CarX(), -0.1f, 1e-5f);
}

struct DeadZoneCase {
    const char* name;
    float dx;
    float dy;
    float expectedX;  // after one frame of drag
};

class DeadZoneTest : public LateralDragTest, public testing::WithParamInterface<DeadZoneCase> {};

// The dead zone is 10 pixels wide on each side and compares x alone: 10 gives no step, 11 a full
// one, and 300 pixels straight up nothing.
TEST_P(DeadZoneTest, OnlyTheAxisCoordinateCountsAndTheEdgeIsInside) {
    Load();
    car.DragFrom(500, 500, GetParam().dx, GetParam().dy);
    EXPECT_FLOAT_EQ(car.CarX(), GetParam().expectedX);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeadZoneTest,
                         testing::Values(DeadZoneCase{"RightEdge", 10, 0, 0.0f},
                                         DeadZoneCase{"PastRightEdge", 11, 0, 0.1f},
                                         DeadZoneCase{"LeftEdge", -10, 0, 0.0f},
                                         DeadZoneCase{"PastLeftEdge", -11, 0, -0.1f},
                                         DeadZoneCase{"StraightUp", 0, 300, 0.0f},
                                         DeadZoneCase{"EdgeAndFarDown", 10, -300, 0.0f}),
                         [](const testing::TestParamInfo<DeadZoneCase>& info) {
                             return std::string(info.param.name);
                         });

struct SpeedCase {
    const char* name;
    bool adjustable;
    float maxSpeed;
    float maxDrag;
    float dx;
    float dy;
    // Both the distance moved in one frame and the value expected in CurrentSpeed.
    float expectedStep;
    float expectedRatio;
};

class AdjustableSpeedTest : public LateralDragTest,
                            public testing::WithParamInterface<SpeedCase> {};

// The step runs from Speed to MaxSpeed in proportion to drag distance over full-speed distance,
// capped at 1. A drag of 50 out of 200 is 0.25, so the step is 0.1 + 0.25 * 0.2 = 0.15. Unlike the
// dead zone, the distance counts both coordinates. With the option off the ratio reads 1; with
// MaxSpeed equal to Speed it reads 0.
TEST_P(AdjustableSpeedTest, StepGrowsWithTheFullDragDistance) {
    const SpeedCase& c = GetParam();
    Load({{"AdjustableSpeed", c.adjustable},
          {"MaxSpeed", c.maxSpeed},
          {"MaxDragDistanceForMaxSpeed", c.maxDrag}});
    car.DragFrom(500, 500, c.dx, c.dy);
    EXPECT_NEAR(car.CarX(), c.expectedStep, 1e-6f);
    EXPECT_NEAR(Drag()->CurrentSpeed, c.expectedStep, 1e-6f);
    EXPECT_NEAR(Drag()->GetSpeedRatio(), c.expectedRatio, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdjustableSpeedTest,
    testing::Values(SpeedCase{"Drag50", true, 0.3f, 200, 50, 0, 0.15f, 0.25f},
                    SpeedCase{"DragAtMax", true, 0.3f, 200, 200, 0, 0.3f, 1.0f},
                    SpeedCase{"DragBeyondMax", true, 0.3f, 200, 250, 0, 0.3f, 1.0f},
                    // 20 right and 300 up is a drag of about 300.67 pixels.
                    SpeedCase{"BothCoordinatesCount", true, 0.3f, 400, 20, 300,
                              0.1f + std::sqrt(20.0f * 20 + 300.0f * 300) / 400 * 0.2f,
                              std::sqrt(20.0f * 20 + 300.0f * 300) / 400},
                    SpeedCase{"Off", false, 0.3f, 200, 150, 0, 0.1f, 1.0f},
                    SpeedCase{"EmptyRange", true, 0.1f, 200, 150, 0, 0.1f, 0.0f}),
    [](const testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.name); });

TEST_F(LateralDragTest, ZeroFullSpeedDistanceIsFullSpeedEvenOnTheAnchor) {
    // A negative dead zone lets a finger resting on the anchor drive: the drag distance is 0,
    // and so is the distance for full speed.
    Load({{"AdjustableSpeed", true},
          {"MaxSpeed", 0.3},
          {"MaxDragDistanceForMaxSpeed", 0},
          {"MoveOffset", -1}});
    car.DragFrom(500, 500, 0, 0);
    // Dividing 0 by 0 would give NaN, and a position that is NaN stays so through later steps, so
    // the test ends here in that case.
    ASSERT_TRUE(std::isfinite(car.CarX()));
    EXPECT_NEAR(car.CarX(), 0.3f, 1e-6f);
    EXPECT_NEAR(Drag()->GetSpeedRatio(), 1.0f, 1e-6f);
    car.HoldAt(600, 500);
    // A second full-speed step of 0.3 on top of the first.
    EXPECT_NEAR(car.CarX(), 0.6f, 1e-6f);
}

// The limit is tested on the position before the step: 0.2 is still below 0.25, so a whole step is
// made and the car ends at 0.3.
TEST_F(LateralDragTest, LimitsStopTheStepButDoNotClipIt) {
    Load({{"MaxLimit", 0.25}});
    car.DragFrom(500, 500, 50, 0);
    car.world.Step(5);
    // 0.1, 0.2, 0.3: the step that crossed the limit stands, then nothing more that way.
    EXPECT_NEAR(car.CarX(), 0.3f, 1e-5f);
    // Now 50 pixels left of the anchor. Being past the right limit must not block the way back.
    car.HoldAt(450, 500);
    EXPECT_NEAR(car.CarX(), 0.2f, 1e-5f);
}

TEST_F(LateralDragTest, AtTheLimitWheelsAndBodyEaseBackWhileTheFingerPushes) {
    Load({{"MaxLimit", 0.1}});
    car.DragFrom(500, 500, 50, 0);  // one step to the limit, wheel and body turned
    // Copies of the pose after the first step, since the next frame changes the objects and the
    // easing is computed from these values.
    Quat turnedWheel = car.Object("wheel").LocalRotation();
    Quat turnedBody = car.Object("body").LocalRotation();
    // Each frame turns a quarter of the remaining way, about 5 of the 20 degrees here. The same
    // Lerp call is repeated so that the exact comparison holds.
    EXPECT_EQ(turnedWheel, Quat::Lerp(Quat::Identity(), Quat::Euler(0, 20, 0), 0.25f));
    EXPECT_EQ(turnedBody, Quat::Lerp(Quat::Identity(), Quat::Euler(0, 0, -10), 0.25f));

    // The finger still pushes right, but with no step to make the wheel and body head for straight
    // again, by the same quarter.
    car.world.Step();
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
    EXPECT_EQ(car.Object("wheel").LocalRotation(),
              Quat::Lerp(turnedWheel, Quat::Identity(), 0.25f));
    EXPECT_EQ(car.Object("body").LocalRotation(), Quat::Lerp(turnedBody, Quat::Identity(), 0.25f));
}

struct TiltCase {
    const char* name;
    float dx;
    bool tilts;
};

class TiltTest : public LateralDragTest, public testing::WithParamInterface<TiltCase> {};

// Here the edge itself counts, unlike in the dead zone: 30 pixels tilt the body and 29 do not. A
// drag to the left uses LeftDamping, hence the positive 10 degrees.
TEST_P(TiltTest, BodyTiltsFromTheDampingLimitOn) {
    Load();
    car.DragFrom(500, 500, GetParam().dx, 0);
    Quat expected = GetParam().tilts ? Quat::Lerp(Quat::Identity(), Quat::Euler(0, 0, 10), 0.25f)
                                     : Quat::Identity();
    EXPECT_EQ(car.Object("body").LocalRotation(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltTest,
                         testing::Values(TiltCase{"AtTheLimit", -30, true},
                                         TiltCase{"JustShort", -29, false}),
                         [](const testing::TestParamInfo<TiltCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LateralDragTest, LiftedFingerEasesWheelsAndBodyBackEveryPhysicsStep) {
    Load();
    car.DragFrom(500, 500, 50, 0);
    car.world.Step(9);
    car.Release();
    // Taken after the release frame, so the loop below replays exactly the ten steps that follow.
    Quat wheel = car.Object("wheel").LocalRotation();
    car.world.Step(10);
    for (int i = 0; i < 10; ++i) wheel = Quat::Lerp(wheel, Quat::Identity(), 0.25f);
    EXPECT_EQ(car.Object("wheel").LocalRotation(), wheel);
    // Ten quarter steps leave 0.75^10, about 5.6 percent, so a tilt of at most 10 degrees is down
    // to 0.56 or less.
    EXPECT_LT(Quat::Angle(car.Object("body").LocalRotation(), Quat::Identity()), 0.6f);
}

// Switching this component off does not stop it, in contrast to the forward controller.
TEST_F(LateralDragTest, SwitchedOffItStillFollowsTheFinger) {
    Load();
    Drag()->SetEnabled(false);
    car.DragFrom(500, 500, 50, 0);
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
}

// The finger stays down throughout, so it is the event that stops the car after its one step. The
// wheel had turned about 5 degrees, and twenty quarter steps leave under 0.02 of that.
TEST_F(LateralDragTest, EndingEventStopsTheDragAndStraightensTheCar) {
    Load();
    car.DragFrom(500, 500, 50, 0);
    car.Manager().StartGameEndingEvent();
    car.world.Step(20);
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
    EXPECT_LT(Quat::Angle(car.Object("wheel").LocalRotation(), Quat::Identity()), 0.1f);
}

TEST_F(LateralDragTest, EndRequestRemovesItAndNothingMovesAfterTheRequest) {
    Load(Json::object(), {{"EndTime", 1}});
    car.DragFrom(500, 500, 50, 0);
    car.Manager().EndGameInvoker();
    car.world.Step();  // the run has not ended yet, but the drag is already gone
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
    // The component itself is gone after one frame, not merely idle.
    EXPECT_EQ(Drag(), nullptr);
    // The finger is still held 50 pixels from the anchor, so a drag that was still alive would
    // move the car by 0.5.
    car.world.Step(5);
    EXPECT_NEAR(car.CarX(), 0.1f, 1e-6f);
}

}  // namespace
