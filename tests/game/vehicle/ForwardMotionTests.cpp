/*
 * Drives a car toward a guide object in a headless world and checks when it moves, where it stops
 * and how long a pause lasts. The fixture builds the scene and runs its first frame; a test then
 * changes the run through the GameManager, steps the world and reads the car's position. At Speed
 * 0.2 the car covers 0.2 units per physics step, not per second, and a step lasts 0.02 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CarTestWorld.h"
#include "game/vehicle/ObjectStraightVelocityController.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::ObjectStraightVelocityController;
using vehicle_tests::CarScene;
using vehicle_tests::CarTestWorld;
using vehicle_tests::Json;

/// A guide standing 10 units in front of the car.
const Json kFixedGuide = Json::array({Json{{"id", "guide"}, {"position", {0, 0, 10}}}});

class ForwardMotionTest : public testing::Test {
protected:
    // Keys in `forward` replace Speed or add settings. The guide is an object of its own, not a
    // child of the car, so it stays put while the car moves.
    void Load(const Json& forward, const Json& manager = Json::object()) {
        Json component = {{"type", "ObjectStraightVelocityController"}, {"Speed", 0.2}};
        component.update(forward);
        car.Load(CarScene(Json::array({component}), manager, kFixedGuide));
    }
    ObjectStraightVelocityController& Forward() {
        return car.world.Get<ObjectStraightVelocityController>("car");
    }
    CarTestWorld car;
};

struct RunCase {
    const char* name;
    // Runs after the scene's first frame and before the five counted steps.
    std::function<void(CarTestWorld&)> setUp;
    float expectedZ;  // after five physics steps
};

class ForwardRunTest : public ForwardMotionTest, public testing::WithParamInterface<RunCase> {};

// Five steps of 0.2 give z = 1. They last only 0.1 s, so with EndTime 1 a requested end is still
// pending when the position is read.
TEST_P(ForwardRunTest, StepsTowardTheGuideOnlyWhileTheRunGoesOn) {
    Load({{"Through", {{"ref", "guide"}}}}, {{"EndTime", 1}});
    GetParam().setUp(car);
    car.world.Step(5);
    Vec3 position = car.Car().Position();
    EXPECT_NEAR(position.z, GetParam().expectedZ, 1e-5f);
    EXPECT_EQ(position.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForwardRunTest,
    testing::Values(RunCase{"NotStarted", [](CarTestWorld&) {}, 0.0f},
                    RunCase{"Started", [](CarTestWorld& c) { c.Manager().StartGameInvoker(); },
                            1.0f},
                    RunCase{"EndingEvent",
                            [](CarTestWorld& c) {
                                c.Manager().StartGameInvoker();
                                // No frame runs between the start and this event, so the car must
                                // not have moved at all.
                                c.Manager().StartGameEndingEvent();
                            },
                            0.0f},
                    // The run has not ended yet; the request alone stops the car.
                    RunCase{"EndRequested",
                            [](CarTestWorld& c) {
                                c.Manager().StartGameInvoker();
                                c.Manager().EndGameInvoker();
                            },
                            0.0f},
                    RunCase{"SwitchedOff",
                            [](CarTestWorld& c) {
                                c.Manager().StartGameInvoker();
                                c.world.Get<ObjectStraightVelocityController>("car").SetEnabled(
                                    false);
                            },
                            0.0f}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST_F(ForwardMotionTest, StandsOnceOnTheGuide) {
    car.Load(CarScene(Json::array({{{"type", "ObjectStraightVelocityController"},
                                    {"Speed", 0.25},
                                    {"Through", {{"ref", "guide"}}}}}),
                      Json::object(),
                      Json::array({Json{{"id", "guide"}, {"position", {0, 0, 1}}}})));
    car.Manager().StartGameInvoker();
    // Four steps of 0.25 reach the guide; the other six must neither overshoot nor jitter. 0.25
    // adds up exactly in binary, which suits the exact comparison.
    car.world.Step(10);
    EXPECT_EQ(car.Car().Position(), Vec3(0, 0, 1));
}

// The guide is a child of the car, 10 units ahead, so a yaw of 90 degrees swings it to +x. It
// moves along with the car and is not reached: five steps give x = 1.
TEST_F(ForwardMotionTest, AGuideCarriedByTheCarFollowsItsHeading) {
    Load({{"Through", {{"ref", "ahead"}}}});
    car.Car().SetRotation(Quat::Euler(0, 90, 0));
    car.Manager().StartGameInvoker();
    car.world.Step(5);
    Vec3 position = car.Car().Position();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
}

struct PauseCase {
    float first;
    float second;  // given half a second after the first
};

class PauseTest : public ForwardMotionTest, public testing::WithParamInterface<PauseCase> {};

// The two cases catch opposite errors. With 2 then 1, the car is available 1.52 s after the first
// call, before the first wait would have ended. With 1 then 2, it is still paused at 2.46 s, long
// after the first wait would have ended.
TEST_P(PauseTest, ASecondPauseRestartsTheWait) {
    Load({{"Through", {{"ref", "guide"}}}});
    Forward().SetAvailableFalseForATime(GetParam().first);
    car.world.RunFor(0.5f);
    Forward().SetAvailableFalseForATime(GetParam().second);
    // Stops two steps short of the end of the second wait; the later 0.06 s goes one step past it.
    car.world.RunFor(GetParam().second - 0.04f);
    EXPECT_FALSE(Forward().IsAvailable());
    car.world.RunFor(0.06f);
    EXPECT_TRUE(Forward().IsAvailable());
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseTest,
                         testing::Values(PauseCase{2.0f, 1.0f}, PauseCase{1.0f, 2.0f}));

}  // namespace
