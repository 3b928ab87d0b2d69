/*
 * Drives box cars on four sprung wheels through a simulated scene and checks rest height, drive,
 * braking, steering, the sprung mass share, rejected input and reported state. Build makes a car
 * and points car_, body_ and wheels_ at it, so a test that still needs an earlier car has to copy
 * those members first. Frames then advances the scene, and the checks read the bodies and wheels
 * afterwards. The order of wheels_ matters: 0 and 1 are the front pair at z = 1.2, 2 and 3 the
 * rear pair.
 */
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using engine::JointSpring;
using engine::Quat;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;
using engine::WheelCollider;

/// A 400 kg box car on four wheels of radius 0.4 at its corners, 0.2 below its origin, over a
/// large ground whose top is at y = 0.
class WheelColliderTest : public PhysicsTest {
protected:
    // Earlier cars stay in the scene; only the ground is reused. From the default start the mounts
    // sit at y = 0.8, so with 0.1962 of travel a fully extended wheel ends at 0.8 - 0.1962 - 0.4 =
    // 0.2038. The car therefore begins with a short drop, and tests that need it at rest must run
    // frames first.
    void Build(JointSpring spring, float travel, Vec3 start = {0, 1.0f, 0}) {
        if (!ground_) ground_ = AddBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
        wheels_.clear();
        car_ = GetScene().CreateObject("Car");
        car_->SetPosition(start);
        body_ = car_->AddComponent<Rigidbody>();
        body_->Mass = 400;
        car_->AddComponent<engine::BoxCollider>()->Size = {1.6f, 0.4f, 3.0f};
        const Vec3 mounts[] = {
            {-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
        for (Vec3 mount : mounts) {
            SceneObject* object = GetScene().CreateObject("Wheel", car_);
            object->SetLocalPosition(mount);
            auto* wheel = object->AddComponent<WheelCollider>();
            wheel->Radius = 0.4f;
            wheel->SuspensionDistance = travel;
            wheel->SuspensionSpring = spring;
            wheels_.push_back(wheel);
        }
    }

    /// Tuned as the game tunes it: sprung mass 100, frequency 10, damping ratio 0.8.
    void BuildTuned() { Build({10000.0f, 1600.0f, 0.5f}, 0.1962f); }

    /// Share of the travel the wheel is compressed by now.
    static float Compression(const WheelCollider& wheel) {
        Vec3 position;
        Quat rotation;
        wheel.GetWorldPose(position, rotation);
        Vec3 mount = wheel.Owner().Position();
        // The wheel centre hangs below its mount by the unused travel. With a travel of 0.1962, a
        // gap of 0.1962 gives 0 and a gap of 0.0981 gives 0.5, the scale TargetPosition is
        // compared on. The travel must not be zero, and the gap is taken along world y, so the car
        // has to be about level.
        return 1.0f - (mount.y - position.y) / wheel.SuspensionDistance;
    }

    void SetTorques(float motor, float brake) {
        for (WheelCollider* wheel : wheels_) {
            wheel->SetMotorTorque(motor);
            wheel->SetBrakeTorque(brake);
        }
    }

    SceneObject* ground_ = nullptr;
    SceneObject* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    std::vector<WheelCollider*> wheels_;
};

TEST_F(WheelColliderTest, RestsAtTheTargetPositionWithoutDriftOrBounce) {
    struct Case {
        const char* name;
        JointSpring spring;
        float travel;
    };
    // The sprung weight is part of the suspension force, so any spring rests at its target.
    const Case cases[] = {{"tuned", {10000, 1600, 0.5f}, 0.1962f},
                          {"stiff", {35000, 4500, 0.5f}, 0.3f},
                          {"low target", {20000, 3000, 0.3f}, 0.25f}};
    struct Car {
        SceneObject* object;
        Rigidbody* body;
        std::vector<WheelCollider*> wheels;
    };
    // All three cars stand on one ground, 20 apart in x, and are simulated together. Each entry
    // copies the fixture's pointers before the next Build replaces them.
    std::vector<Car> cars;
    float x = 0.0f;
    for (const Case& c : cases) {
        Build(c.spring, c.travel, {x, 1.0f, 0});
        cars.push_back({car_, body_, wheels_});
        x += 20.0f;
    }
    Frames(250);
    std::vector<float> heights;
    for (const Car& car : cars) heights.push_back(car.object->Position().y);
    // Heights are sampled after 250 frames and compared 50 frames later, so a car that still sinks
    // or bounces shows up as a difference.
    Frames(50);
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const Case& c = cases[i];
        const Car& car = cars[i];
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(car.object->Position().y, heights[i], 1e-4f);  // settled, not bouncing
        EXPECT_LT(car.body->Velocity().Length(), 1e-3f);
        EXPECT_NEAR(car.object->Position().x, 20.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(car.object->Position().z, 0.0f, 1e-3f);
        for (WheelCollider* wheel : car.wheels) {
            EXPECT_TRUE(wheel->IsGrounded());
            // The tolerance scales with the target: 0.025 for a target of 0.5, but 0.015 for 0.3.
            EXPECT_NEAR(Compression(*wheel), c.spring.TargetPosition,
                        0.05f * c.spring.TargetPosition);
        }
    }
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesAndBrakeTorqueStops) {
    BuildTuned();
    // Lets the car land and settle, so that the torque acts through loaded wheels.
    Frames(100);
    SetTorques(300, 0);
    Frames(100);
    float speed = body_->Velocity().z;
    EXPECT_GT(speed, 2.0f);
    EXPECT_NEAR(body_->Velocity().x, 0.0f, 0.05f);
    EXPECT_GT(wheels_[0]->Rpm(), 0.0f);
    SetTorques(0, 2000);
    Frames(150);
    // The absolute value also catches a car that the brakes push backwards instead of holding it
    // still.
    EXPECT_LT(std::fabs(body_->Velocity().z), 0.05f);
    EXPECT_LT(car_->Position().z, 50.0f);
}

TEST_F(WheelColliderTest, SteeredFrontWheelsTurnTheCarToTheirSide) {
    BuildTuned();
    Frames(100);
    // Starts the car rolling straight along +z without motor torque, so a change of heading has to
    // come from the two steered front wheels.
    body_->SetVelocity({0, 0, 8});
    wheels_[0]->SetSteerAngle(15);
    wheels_[1]->SetSteerAngle(15);
    Frames(50);
    float yaw = car_->Rotation().EulerAngles().y;
    // Together the two bounds reject a left turn however the angle is wrapped: -10 fails the
    // first, 350 fails the second.
    EXPECT_GT(yaw, 5.0f);
    EXPECT_LT(yaw, 180.0f);  // to the right
    EXPECT_GT(car_->Position().x, 0.5f);
}

TEST_F(WheelColliderTest, SprungMassIsTheBodyMassSharedByItsActiveWheels) {
    BuildTuned();
    Frames(1);
    EXPECT_FLOAT_EQ(wheels_[0]->SprungMass(), 100.0f);
    wheels_[3]->SetEnabled(false);
    // No frame runs after the wheel is disabled, so the new share, 400 / 3 = 133.33, has to be
    // there on the next call.
    EXPECT_NEAR(wheels_[0]->SprungMass(), 400.0f / 3.0f, 1e-3f);
    body_->Mass = 0;
    EXPECT_FLOAT_EQ(wheels_[0]->SprungMass(), 0.0f);
}

// The share follows the car's wheels at once, between steps as well as across them: a wheel
// that leaves, comes back or joins changes every other wheel's share from the next call on.
TEST_F(WheelColliderTest, SprungMassFollowsWheelsThatLeaveOrJoinTheCar) {
    struct Case {
        const char* name;
        std::function<void()> change;
        float expected;  // wheels_[0]'s share right after the change
    };
    // The lambdas are built before any car exists. They capture this, not the pointers, so that
    // wheels_, car_ and body_ are looked up when the change runs, after BuildTuned has filled
    // them.
    const Case cases[] = {
        {"disabled and enabled again",
         [this] {
             wheels_[1]->SetEnabled(false);
             wheels_[1]->SetEnabled(true);
         },
         100.0f},
        {"object deactivated", [this] { wheels_[1]->Owner().SetActive(false); }, 400.0f / 3.0f},
        {"destroyed",
         [this] {
             // The frame belongs to the change here, so the first check already sees the scene one
             // step after the Destroy call.
             GetScene().Destroy(*wheels_[1]);
             Frames(1);
         },
         400.0f / 3.0f},
        {"moved off the car", [this] { wheels_[1]->Owner().SetParent(nullptr); }, 400.0f / 3.0f},
        {"a fifth wheel added",
         [this] { GetScene().CreateObject("Spare", car_)->AddComponent<WheelCollider>(); }, 80.0f},
        {"the body grows heavier", [this] { body_->Mass = 800; }, 200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a fresh car at the same spot, so the old one is destroyed and a
        // frame run before the new one is built. In the first round car_ is still null.
        if (car_) GetScene().Destroy(*car_);
        Frames(1);
        BuildTuned();
        Frames(1);
        // Stops the test if the starting share is not 400 / 4 = 100, since the expected values
        // below assume four wheels and a mass of 400.
        ASSERT_FLOAT_EQ(wheels_[0]->SprungMass(), 100.0f);
        c.change();
        EXPECT_NEAR(wheels_[0]->SprungMass(), c.expected, 1e-3f);
        Frames(1);
        EXPECT_NEAR(wheels_[0]->SprungMass(), c.expected, 1e-3f);
    }
}

// Wheels count for their own body only: those of a second car, and those under a body of their
// own inside the car, share another mass.
TEST_F(WheelColliderTest, SprungMassCountsOnlyTheWheelsOfItsOwnBody) {
    BuildTuned();
    std::vector<WheelCollider*> first = wheels_;
    SceneObject* firstCar = car_;
    Build({10000.0f, 1600.0f, 0.5f}, 0.1962f, {10, 1, 0});
    // The trailer hangs under the first car but has its own Rigidbody, so its wheel must count for
    // the nearer body: it carries all 50 kg and leaves the first car's shares at 100.
    SceneObject* trailer = GetScene().CreateObject("Trailer", firstCar);
    trailer->AddComponent<Rigidbody>()->Mass = 50;
    auto* trailerWheel = GetScene().CreateObject("Wheel", trailer)->AddComponent<WheelCollider>();
    Frames(1);
    EXPECT_FLOAT_EQ(first[0]->SprungMass(), 100.0f);
    EXPECT_FLOAT_EQ(wheels_[0]->SprungMass(), 100.0f);
    EXPECT_FLOAT_EQ(trailerWheel->SprungMass(), 50.0f);
    // Moving one wheel across changes both cars: the first now has five wheels, 400 / 5 = 80, and
    // the second three, 400 / 3 = 133.33.
    wheels_[0]->Owner().SetParent(firstCar);
    Frames(1);
    EXPECT_FLOAT_EQ(first[0]->SprungMass(), 80.0f);
    EXPECT_NEAR(wheels_[1]->SprungMass(), 400.0f / 3.0f, 1e-3f);
}

TEST_F(WheelColliderTest, InTheAirTheWheelHangsFullyExtendedUnderItsMount) {
    BuildTuned();
    car_->SetPosition({0, 30, 0});
    Frames(1);
    const WheelCollider& wheel = *wheels_[0];
    EXPECT_FALSE(wheel.IsGrounded());
    Vec3 position;
    Quat rotation;
    wheel.GetWorldPose(position, rotation);
    EXPECT_NEAR(wheel.Owner().Position().y - position.y, 0.1962f, 1e-4f);
}

TEST_F(WheelColliderTest, SettersKeepTheirValueOnNonFiniteInput) {
    BuildTuned();
    WheelCollider& wheel = *wheels_[0];
    // Values other than zero come first, so that keeping the old value can be told apart from a
    // reset to zero.
    wheel.SetSteerAngle(10);
    wheel.SetMotorTorque(5);
    wheel.SetBrakeTorque(-3);  // no negative braking
    float nan = std::nanf("");
    float inf = std::numeric_limits<float>::infinity();
    wheel.SetSteerAngle(nan);
    wheel.SetMotorTorque(inf);
    wheel.SetSuspensionDistance(nan);
    // Only the stiffness is NaN here. The spring must still read 10000 afterwards.
    wheel.SetSuspensionSpring({nan, 1, 0.5f});
    EXPECT_EQ(wheel.SteerAngle(), 10.0f);
    EXPECT_EQ(wheel.MotorTorque(), 5.0f);
    EXPECT_EQ(wheel.BrakeTorque(), 0.0f);
    EXPECT_FLOAT_EQ(wheel.SuspensionDistance, 0.1962f);
    EXPECT_EQ(wheel.SuspensionSpring.Spring, 10000.0f);
}

TEST_F(WheelColliderTest, ReportsItsLiveValuesAndTheBodyItsVelocity) {
    BuildTuned();
    wheels_[1]->SetSteerAngle(-12);
    wheels_[1]->SetMotorTorque(40);
    Frames(50);
    nlohmann::json state;
    wheels_[1]->WriteState(state);
    EXPECT_EQ(state["steerAngle"], -12.0f);
    EXPECT_EQ(state["motorTorque"], 40.0f);
    EXPECT_EQ(state["brakeTorque"], 0.0f);
    EXPECT_EQ(state["sprungMass"], 100.0f);
    EXPECT_EQ(state["isGrounded"], true);
    EXPECT_NEAR(state["suspensionDistance"].get<float>(), 0.1962f, 1e-6f);
    ASSERT_EQ(state["worldPosition"].size(), 3u);
    EXPECT_NEAR(state["worldPosition"][0].get<float>(), 0.8f, 0.05f);
    // Index 1 is the turn about y in degrees, reported from 0 upwards, so a steer angle of -12
    // reads as 360 - 12 = 348.
    EXPECT_NEAR(state["worldRotation"][1].get<float>(), 348.0f,
                1.5f);  // steered 12 left (and spinning)

    nlohmann::json bodyState;
    body_->WriteState(bodyState);
    // The 40 of motor torque on a single wheel is what sets the car moving along +z.
    EXPECT_GT(bodyState["velocity"][2].get<float>(), 0.0f);
    EXPECT_EQ(bodyState["angularVelocity"].size(), 3u);
}

}  // namespace
