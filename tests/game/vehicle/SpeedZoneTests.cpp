/*
 * Checks two ways a car's speed is changed: a trigger zone that hands new speeds to the car's
 * motions on entry, and a limiter that caps one component of a rigidbody's velocity. The zone
 * tests either start the run and let the car drive in, or place it inside by hand; a frame must be
 * stepped after a placement for the physics to notice it. The limiter test runs one frame for each
 * row of a velocity table.
 */
#include <gtest/gtest.h>

#include "CarTestWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/vehicle/ObjectStraightVelocityController.h"
#include "game/vehicle/SpeedLimiter.h"

namespace {

using engine::Vec3;
using game::ObjectComeToThis;
using game::ObjectStraightVelocityController;
using vehicle_tests::CarScene;
using vehicle_tests::CarTestWorld;
using vehicle_tests::Json;

/// A car with a solid box, driving at 0.2 per step toward its own guide, with a speed zone
/// (a trigger 1 unit deep) centred 5 units ahead.
std::string ZoneScene(float newSpeedValue) {
    // The zone spans z 4.5 to 5.5 and the car reaches 0.5 ahead of its centre, so they touch at z
    // = 4, after 20 steps of 0.2.
    Json car = Json::array({
        {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
        {{"type", "ObjectStraightVelocityController"},
         {"Speed", 0.2},
         {"Through", {{"ref", "ahead"}}}},
        {{"type", "ObjectComeToThis"}},
        {{"type", "SpeedController"}},
    });
    Json zone = {
        {"id", "zone"},
        {"position", {0, 0, 5}},
        {"components",
         Json::array({Json{{"type", "BoxCollider"}, {"size", {4, 4, 1}}, {"isTrigger", true}},
                      Json{{"type", "SpeedChanger"},
                           {"NewSpeed", {1, 2, 3}},
                           {"NewSpeedValue", newSpeedValue}}})}};
    // A rock without a SpeedController sits in the zone from the start.
    Json rock = {{"id", "rock"},
                 {"position", {0, 0, 5}},
                 {"components", Json::array({Json{{"type", "BoxCollider"}}})}};
    return CarScene(car, Json::object(), Json::array({zone, rock}));
}

class SpeedZoneTest : public testing::Test {
protected:
    ObjectStraightVelocityController& Forward() {
        return car.world.Get<ObjectStraightVelocityController>("car");
    }
    CarTestWorld car;
};

TEST_F(SpeedZoneTest, EnteringHandsTheNewSpeedsToBothMotions) {
    car.Load(ZoneScene(0.5f));
    car.Manager().StartGameInvoker();
    car.world.Step(15);  // 3 units: not in the zone yet
    EXPECT_FLOAT_EQ(Forward().Speed, 0.2f);
    car.world.Step(10);
    EXPECT_FLOAT_EQ(Forward().Speed, 0.5f);
    EXPECT_EQ(car.world.Get<ObjectComeToThis>("car").Speed, Vec3(1, 2, 3));
}

TEST_F(SpeedZoneTest, AZeroSpeedZoneStopsTheCarInsideIt) {
    car.Load(ZoneScene(0.0f));
    car.Manager().StartGameInvoker();
    // Unstopped, 40 steps of 0.2 would carry the car to z = 8, out at the far side.
    car.world.Step(40);
    float z = car.Car().Position().z;
    EXPECT_GT(z, 3.9f);
    EXPECT_LT(z, 4.5f);
    car.world.Step(10);
    EXPECT_FLOAT_EQ(car.Car().Position().z, z);
}

TEST_F(SpeedZoneTest, EveryEntryApplies) {
    car.Load(ZoneScene(0.5f));  // the run never starts: the test moves the car
    car.Car().SetPosition({0, 0, 5});
    car.world.Step();
    ASSERT_FLOAT_EQ(Forward().Speed, 0.5f);
    // A speed the zone doesn't give, so the last check can pass only if the second entry set 0.5
    // again.
    Forward().SetSpeed(9.0f);
    // The frame spent outside lets the trigger see the car leave; without it the return wouldn't
    // count as a new entry.
    car.Car().SetPosition({0, 0, -5});
    car.world.Step();
    car.Car().SetPosition({0, 0, 5});
    car.world.Step();
    EXPECT_FLOAT_EQ(Forward().Speed, 0.5f);
}

struct LimitCase {
    const char* axis;
    Vec3 velocity;
    Vec3 expected;
};

class SpeedLimiterTest : public testing::TestWithParam<LimitCase> {};

TEST_P(SpeedLimiterTest, CapsOnlyThePositiveDirectionOfOneComponent) {
    CarTestWorld car;
    // Gravity is off because one frame of it would shift y by more than the 1e-4 allowed below.
    Json body = Json::array({
        {{"type", "BoxCollider"}},
        {{"type", "Rigidbody"}, {"useGravity", false}},
        {{"type", "SpeedLimiter"}, {"LimitAxis", GetParam().axis}, {"LimitSpeed", 10}},
    });
    car.Load(CarScene(body));
    auto& rigidbody = car.world.Get<engine::Rigidbody>("car");
    rigidbody.SetVelocity(GetParam().velocity);
    car.world.Step();
    Vec3 velocity = rigidbody.Velocity();
    EXPECT_NEAR(velocity.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(velocity.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(velocity.z, GetParam().expected.z, 1e-4f);
}

// With the cap of 10 on Z, 12 becomes 10, but -15 stays although it is faster, and 12 on x passes
// because that axis isn't the one chosen.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedLimiterTest,
                         testing::Values(LimitCase{"Z", {3, 0, 12}, {3, 0, 10}},
                                         LimitCase{"Z", {3, 0, -15}, {3, 0, -15}},
                                         LimitCase{"Z", {12, 0, 9}, {12, 0, 9}},
                                         LimitCase{"X", {12, 0, 3}, {10, 0, 3}},
                                         LimitCase{"Y", {0, 11, 12}, {0, 10, 12}}));

}  // namespace
