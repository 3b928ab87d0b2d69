/*
 * Tests how a Rigidbody moves its object under gravity, pushes, drag and contacts, and how it acts
 * when kinematic, disabled or moved by code. Each test builds its objects, runs frames of 0.02 s
 * and reads back poses and velocities, so 50 frames are one second. A dynamic body writes its pose
 * to its object, while a kinematic one follows the object. Colliders on children without a body of
 * their own belong to the parent's body.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;
using engine::Vec3;
using Names = std::vector<std::string>;

class RigidbodyTest : public PhysicsTest {
protected:
    /// A ball of radius 0.5 with a body, at `position`.
    Rigidbody* AddBall(const std::string& name, Vec3 position, float mass = 1.0f) {
        SceneObject* ball = GetScene().CreateObject(name);
        ball->SetPosition(position);
        ball->AddComponent<engine::SphereCollider>();
        auto* body = ball->AddComponent<Rigidbody>();
        body->Mass = mass;
        // Without angular drag a spin set by a test keeps its speed.
        body->AngularDrag = 0.0f;
        return body;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack) {
    Rigidbody* body = AddBall("Ball", {0, 10, 0});
    // The sum below gives a fall of 9.81 * 0.0004 * 1275 = 5.003, so y ends near 4.997. The
    // continuous formula would give 5.095, far outside the tolerance.
    Frames(50);  // one second
    // Bullet integrates velocity first, then position: y = 10 - g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->Owner().Position().y, 10.0f - 9.81f * 0.0004f * 50 * 51 / 2, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    EXPECT_NEAR(body->Owner().Position().x, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, GravityComesFromTheSwitchTheWorldAndTheScene) {
    Rigidbody* floating = AddBall("Floating", {0, 10, 0});
    floating->UseGravity = false;
    Frames(10);
    EXPECT_FLOAT_EQ(floating->Owner().Position().y, 10.0f);

    // One second of a sideways pull of 2 gives x a speed of 2. The ball did not fall before, so
    // its y speed must stay 0.
    world_->SetGravity({2, 0, 0});
    floating->UseGravity = true;
    Frames(50);
    EXPECT_NEAR(floating->Velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(floating->Velocity().y, 0.0f, 1e-6f);

    // The new scene carries its own gravity, which must replace the one set on the world above as
    // soon as the scene is switched to.
    auto moon = std::make_unique<engine::Scene>(engine_, "Moon");
    moon->Physics().gravity = {0, -1.62f, 0};
    engine_.SwitchToScene(std::move(moon));
    EXPECT_EQ(world_->Gravity(), Vec3(0, -1.62f, 0));
    EXPECT_EQ(world_->BodyCount(), 0u);  // the old scene's body went with it
}

TEST_F(RigidbodyTest, SolidBodiesCollideAndComeToRest) {
    AddBox("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* ball = AddBall("Ball", {0, 3, 0});
    Rigidbody* stacked = AddBall("Stacked", {0.1f, 5, 0});
    // Three seconds leave time to fall and settle. The ground's top is at y = 0, so a resting ball
    // has its centre at its radius, 0.5.
    Frames(150);
    EXPECT_NEAR(ball->Owner().Position().y, 0.5f, 0.05f);
    EXPECT_LT(std::fabs(ball->Velocity().y), 0.05f);
    // Whether it stays on top or rolls off, the two balls never sink into each other.
    EXPECT_GT(Vec3::Distance(stacked->Owner().Position(), ball->Owner().Position()), 0.95f);
    EXPECT_GT(stacked->Owner().Position().y, 0.45f);
}

TEST_F(RigidbodyTest, BallRestingOnAColliderMovedByCodeFollowsIt) {
    SceneObject* ground = AddBox("Ground", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody* ball = AddBall("Ball", {0, 0.6f, 0});
    Frames(100);  // settled; the ground has not moved for a long time
    ASSERT_NEAR(ball->Owner().Position().y, 0.5f, 0.05f);
    // Bullet puts bodies that have rested for a while to sleep, and a sleeping ball would not
    // notice its ground moving. Both the lift and the removal must therefore reach a ball that may
    // be asleep.
    auto* lift = ground->AddComponent<Mover>();
    lift->Step = {0, 0.02f, 0};  // raised by code, 2 cm a step
    // 25 steps of 0.02 raise the ground's top from 0 to 0.5, so the ball's centre should end near
    // 1.0.
    Frames(25);
    lift->Step = {};
    Frames(10);
    EXPECT_NEAR(ball->Owner().Position().y, 1.0f, 0.05f);
    ground->SetPosition({50, 0.5f, 0});  // and taken away
    // In 20 steps a free ball falls 9.81 * 0.0004 * 210 = 0.82, from about 1.0 to below 0.5.
    Frames(20);
    EXPECT_LT(ball->Owner().Position().y, 0.5f);
}

TEST_F(RigidbodyTest, PushesActAsTheirModeSays) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s, mass 2, push of 10 along x
    };
    // In numbers: 0.1, 0.2, 5 and 10. Force and Impulse are divided by the mass; Force and
    // Acceleration are multiplied by the step.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        for (bool beforeEntering : {true, false}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) +
                         (beforeEntering ? " before" : " after") + " entering the world");
            // A new scene for each case keeps one push from adding to the next.
            PhysicsScene fresh;
            SceneObject* ball = fresh.GetScene().CreateObject("Ball");
            ball->AddComponent<engine::SphereCollider>();
            auto* body = ball->AddComponent<Rigidbody>();
            body->Mass = 2.0f;
            body->UseGravity = false;
            // With a frame run first the body is already in the world when pushed. Without it the
            // push comes earlier and must be kept until the first step; the final speed has to be
            // the same.
            if (!beforeEntering) fresh.Frames(1);
            body->AddForce({10, 0, 0}, c.mode);
            fresh.Frames(1);
            EXPECT_NEAR(body->Velocity().x, c.expectedSpeed, 1e-4f);
        }
    }
}

TEST_F(RigidbodyTest, AngularVelocityIsInRadiansPerSecond) {
    Rigidbody* body = AddBall("Spinner", {0, 0, 0});
    body->UseGravity = false;
    body->SetAngularVelocity({0, 3.14159265f, 0});
    // At pi radians a second one second turns +z to -z. Read as degrees, the same number would
    // turn it by only about 3.
    Frames(50);  // half a turn about y
    Vec3 forward = body->Owner().Forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
    EXPECT_NEAR(body->AngularVelocity().y, 3.14159265f, 1e-4f);
}

TEST_F(RigidbodyTest, DragSlowsByTheCommonRule) {
    Rigidbody* body = AddBall("Slowing", {0, 0, 0});
    body->UseGravity = false;
    body->Drag = 1.0f;
    body->SetVelocity({10, 0, 0});
    Frames(50);
    // Each step divides the speed by 1 + Drag * 0.02 = 1.02, so after 50 steps 10 has dropped to
    // about 3.7.
    EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.01f);
}

TEST_F(RigidbodyTest, CodeMovingADynamicBodyTeleportsIt) {
    Rigidbody* body = AddBall("Ball", {0, 10, 0});
    Frames(5);
    float speed = body->Velocity().y;
    // The new position must win over the simulated one without resetting the speed: after one more
    // step the ball is just below y = 0 and falls faster than before.
    body->Owner().SetPosition({50, 0, 0});
    Frames(1);
    EXPECT_NEAR(body->Owner().Position().x, 50.0f, 1e-5f);
    EXPECT_LT(body->Owner().Position().y, 0.0f);
    EXPECT_LT(body->Velocity().y, speed);  // still falling, faster
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsObjectAndPushesDynamicOnes) {
    SceneObject* paddle = AddBox("Paddle", {-3, 0, 0}, {1, 2, 2});
    auto* kinematic = paddle->AddComponent<Rigidbody>();
    kinematic->IsKinematic = true;
    paddle->AddComponent<Mover>()->Step = {0.1f, 0, 0};
    Rigidbody* ball = AddBall("Ball", {0, 0, 0});
    ball->UseGravity = false;

    // 20 steps of 0.1 bring the paddle from -3 to -1. Its front face is then at -0.5, just where
    // the ball begins.
    Frames(20);
    // Moved by code only, never by gravity or the collision.
    EXPECT_NEAR(paddle->Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(paddle->GetComponent<engine::BoxCollider>()->WorldBounds().center.x, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(paddle->Position().y, 0.0f);
    // The next 20 steps go through the ball's place at 0.1 / 0.02 = 5 units a second, so the ball
    // must be driven ahead.
    Frames(20);
    EXPECT_GT(ball->Velocity().x, 1.0f);
    EXPECT_GT(ball->Owner().Position().x, 0.5f);
}

TEST_F(RigidbodyTest, SwitchingKinematicStopsAndRestartsSimulation) {
    Rigidbody* body = AddBall("Ball", {0, 10, 0});
    Frames(10);
    body->IsKinematic = true;
    // One frame lets the switch take effect before the height is noted.
    Frames(1);
    float heldAt = body->Owner().Position().y;
    Frames(10);
    EXPECT_FLOAT_EQ(body->Owner().Position().y, heldAt);
    body->IsKinematic = false;
    // Even from rest, 10 steps fall 9.81 * 0.0004 * 55 = 0.22, more than the 0.1 asked for.
    Frames(10);
    EXPECT_LT(body->Owner().Position().y, heldAt - 0.1f);
}

TEST_F(RigidbodyTest, ChildrenWithoutTheirOwnBodyFormACompound) {
    SceneObject* car = GetScene().CreateObject("Car");
    car->SetPosition({0, 10, 0});
    auto* body = car->AddComponent<Rigidbody>();
    SceneObject* left = AddBox("Left", {}, {1, 1, 1});
    left->SetParent(car, false);
    left->SetLocalPosition({-2, 0, 0});
    SceneObject* right = AddBox("Right", {}, {1, 1, 1});
    right->SetParent(car, false);
    right->SetLocalPosition({2, 0, 0});
    SceneObject* trailer = GetScene().CreateObject("Trailer", car);
    trailer->SetLocalPosition({0, 0, -5});
    trailer->AddComponent<engine::BoxCollider>();
    auto* trailerBody = trailer->AddComponent<Rigidbody>();
    trailerBody->UseGravity = false;

    // 25 steps fall 9.81 * 0.0004 * 325 = 1.275, so the car ends near 8.725. Its two boxes must
    // come down with it, although neither has a body.
    Frames(25);
    EXPECT_EQ(left->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), body);
    EXPECT_EQ(trailer->GetComponent<engine::BoxCollider>()->AttachedRigidbody(), trailerBody);
    EXPECT_NEAR(car->Position().y, 10.0f - 9.81f * 0.0004f * 25 * 26 / 2, 1e-3f);
    EXPECT_NEAR(left->Position().y, car->Position().y, 1e-4f);
    EXPECT_NEAR(right->Position().x, 2.0f, 1e-4f);
    // The trailer has its own body and no gravity: it stays where it was in the world.
    EXPECT_NEAR(trailer->Position().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, TriggerOnACompoundChildTellsTheChildAndTheBodyObject) {
    SceneObject* car = GetScene().CreateObject("Car");
    car->AddComponent<TriggerLog>();
    auto* body = car->AddComponent<Rigidbody>();
    body->UseGravity = false;
    SceneObject* nose = AddBox("Nose", {}, {1, 1, 1});
    nose->SetParent(car, false);
    nose->SetLocalPosition({0, 0, 2});
    SceneObject* gate = AddBox("Gate", {0, 0, 6}, {4, 4, 0.5f}, true);
    body->SetVelocity({0, 0, 5});

    // The nose's front starts at z = 2.5 and the gate's face is at 5.75. At 5 units a second it
    // gets there after about 0.65 s, well within these frames.
    Frames(50);
    // The gate hears of the child whose collider touched it, not of the car, and just once. The
    // car has no collider but hears the contact too, because the body is on it.
    EXPECT_EQ(Log(gate), Names{"Nose"});
    EXPECT_EQ(Log(nose), Names{"Gate"});
    EXPECT_EQ(Log(car), Names{"Gate"});
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersMovedByCode) {
    Rigidbody* body = AddBall("Ball", {0, 10, 0});
    Frames(5);
    Vec3 velocity = body->Velocity();
    body->SetEnabled(false);
    // The body must be gone at once, before another frame runs.
    EXPECT_EQ(world_->BodyCount(), 0u);
    Frames(5);
    EXPECT_EQ(body->Owner().GetComponent<engine::SphereCollider>()->AttachedRigidbody(), nullptr);
    // The height is noted after frames have already run with the body disabled, and gravity must
    // not change it in the frames that follow.
    float heldAt = body->Owner().Position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(body->Owner().Position().y, heldAt);
    EXPECT_EQ(body->Velocity(), velocity);  // kept for when it comes back
}

}  // namespace
