/*
 * Checks behaviours that change an object's transform: turning, bobbing, changing parent and
 * restoring a pose at the end of the game. Each test loads a JSON scene, advances it with Step and
 * compares the pose with hand-worked numbers, with a reference computed in the test, or with a
 * twin object moved by plain SetPosition. Rotator and floater speeds are amounts per physics step,
 * so the expected values depend on how many steps ran. The reference tests read their starting
 * values from the loaded objects and then carry their own state forward, so a difference in one
 * step stays visible in later ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "game/behaviours/ObjectFloater.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/behaviours/SetTransformValuesAsInitialOnReset.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::ObjectFloater;
using game::ObjectRotator;
using testing_support::TestWorld;

constexpr float kStep = 0.02f;  // one physics step per frame

// The settings are pasted right after the type name, so a non-empty string must begin with a
// comma. An empty one leaves every rotator field at its default.
std::string RotatorScene(const std::string& settings, bool withManager = false) {
    std::string manager =
        withManager ? R"({"id": "gm", "components": [ {"type": "GameManager"} ]},)" : "";
    return R"({"objects": [ )" + manager +
           R"( {"id": "spin", "components": [ {"type": "ObjectRotator")" + settings + "} ]} ]}";
}

/// World y euler angle after each of `steps` physics steps.
std::vector<float> YAngles(TestWorld& world, int steps) {
    // The angles come back in 0..360, so subtracting neighbours gives the turn of one step only
    // while the angle does not wrap.
    std::vector<float> angles;
    for (int i = 0; i < steps; ++i) {
        world.Step();
        angles.push_back(world.Object("spin").EulerAngles().y);
    }
    return angles;
}

TEST(ObjectRotator, TurnsItsSpeedInDegreesEveryPhysicsStepAndAccelerates) {
    // finalY is the angle as read back, not the sum of the turns: two steps of -1.5 add up to -3
    // and read as 357.
    struct Case {
        std::string settings;
        int steps;
        float finalY;
    };
    const Case cases[] = {
        {"", 50, 125.0f},                            // default 2.5 per step
        {R"(, "YRotationAcc": 0.1)", 3, 7.8f},       // 2.5 + 2.6 + 2.7
        {R"(, "YRotationSpeed": -1.5)", 2, 357.0f},  // euler angles read back in 0..360
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TestWorld world(kStep);
        world.Load(RotatorScene(c.settings));
        std::vector<float> angles = YAngles(world, c.steps);
        EXPECT_NEAR(angles.back(), c.finalY, 1e-3f);
    }
}

TEST(ObjectRotator, AccelerationAddsAfterEachStep) {
    TestWorld world(kStep);
    world.Load(RotatorScene(R"(, "YRotationAcc": 0.1)"));
    std::vector<float> angles = YAngles(world, 3);
    EXPECT_NEAR(angles[0], 2.5f, 1e-3f);
    EXPECT_NEAR(angles[1] - angles[0], 2.6f, 1e-3f);
    EXPECT_NEAR(angles[2] - angles[1], 2.7f, 1e-3f);
    // The speed has already grown for the next step: the third turn used 2.7, and the addition
    // after it leaves 2.8.
    EXPECT_NEAR(world.Get<ObjectRotator>("spin").YRotationSpeed, 2.8f, 1e-5f);
}

TEST(ObjectRotator, XTurnsAboutTheOwnAxisAndZAddsToTheEulerAngle) {
    TestWorld world(kStep);
    // The y speed is set to 0 because its default of 2.5 would mix a second turn into the x
    // result.
    world.Load(RotatorScene(R"(, "YRotationSpeed": 0, "XRotationSpeed": 10)"));
    world.Step(3);
    // Three steps of 10 degrees make 30. Comparing the angle between two rotations avoids reading
    // euler angles back.
    EXPECT_LT(Quat::Angle(world.Object("spin").Rotation(), Quat::Euler(30, 0, 0)), 0.01f);

    TestWorld other(kStep);
    other.Load(RotatorScene(R"(, "YRotationSpeed": 0, "ZRotationSpeed": 4)"));
    other.Step(5);
    EXPECT_LT(Quat::Angle(other.Object("spin").Rotation(), Quat::Euler(0, 0, 20)), 0.01f);
}

TEST(ObjectRotator, ATinyYSpeedNextToThePoleTurnsByThatMuchOnly) {
    // Reading euler angles back there is ill-conditioned: an object at x = 89.5 used to turn
    // by a quarter of a degree in one step of 0.001.
    TestWorld world(kStep);
    world.Load(R"({"objects": [ {"id": "spin", "rotation": [89.5, 0, 30], "components": [
      {"type": "ObjectRotator", "YRotationSpeed": 0.001, "ZRotationSpeed": 0.002} ]} ]})");
    world.Step();
    // The y turn is applied outside the rotation and the z turn inside it, so each simply adds to
    // its own euler angle: 0 + 0.001 and 30 + 0.002.
    Quat expected = Quat::Euler(89.5f, 0.001f, 30.002f);
    Quat actual = world.Object("spin").Rotation();
    // A quaternion and its negative are the same rotation, so the expected one is flipped to the
    // same side before the components are compared.
    float sign = Quat::Dot(actual, expected) < 0.0f ? -1.0f : 1.0f;
    // 0.001 degrees is about 1.7e-5 radians and a quaternion works with half of that, so a
    // tolerance of 2e-6 still shows a missing turn.
    EXPECT_NEAR(actual.x, sign * expected.x, 2e-6f);
    EXPECT_NEAR(actual.y, sign * expected.y, 2e-6f);
    EXPECT_NEAR(actual.z, sign * expected.z, 2e-6f);
    EXPECT_NEAR(actual.w, sign * expected.w, 2e-6f);
}

// Poses after many steps match a step-by-step reference of the rotator's rule (x about the own
// axis, y about the vertical before the rotation, z about the own forward axis after it, in
// local or world space, speeds growing by their accelerations), near the poles too.
TEST(ObjectRotator, FollowsTheReferencePosesOnATableOfSettings) {
    // speed and acc are in degrees, per step and per step squared. The parent exists in every case
    // here, even when its angles are zero.
    struct Case {
        const char* settings;
        Vec3 start;        // the rotator object's local euler angles
        Vec3 parentStart;  // its parent's
        bool isLocal;
        Vec3 speed, acc;
    };
    const Case cases[] = {
        {"y only", {0, 0, 0}, {0, 0, 0}, false, {0, 2.5f, 0}, {0, 0, 0}},
        {"all axes", {10, 20, 30}, {0, 0, 0}, false, {1, 2.5f, 0.5f}, {0, 0, 0}},
        {"accelerating", {0, 45, 0}, {0, 0, 0}, false, {0.5f, -1, 2}, {0.01f, 0.02f, -0.03f}},
        {"next to the pole", {89.5f, 0, 30}, {0, 0, 0}, false, {0, 0.001f, 0.002f}, {0, 0, 0}},
        {"at the pole", {90, 10, 0}, {0, 0, 0}, false, {0.3f, 3, 1}, {0, 0, 0}},
        {"world under a turned parent", {0, 20, 0}, {0, 0, 90}, false, {2, 10, 1}, {0, 0.1f, 0}},
        {"local under a turned parent", {0, 20, 0}, {0, 0, 90}, true, {2, 10, 1}, {0, 0.1f, 0}},
    };
    constexpr int kSteps = 300;
    // std::to_string writes six decimals, which is enough for the smallest setting in the table,
    // 0.001.
    auto list = [](Vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
               "]";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TestWorld world(kStep);
        world.Load(R"({"objects": [ {"id": "parent", "rotation": )" + list(c.parentStart) +
                   R"(, "children": [ {"id": "spin", "rotation": )" + list(c.start) +
                   R"(, "components": [ {"type": "ObjectRotator", "IsLocal": )" +
                   (c.isLocal ? "true" : "false") + ", \"XRotationSpeed\": " +
                   std::to_string(c.speed.x) + ", \"YRotationSpeed\": " +
                   std::to_string(c.speed.y) + ", \"ZRotationSpeed\": " +
                   std::to_string(c.speed.z) + ", \"XRotationAcc\": " + std::to_string(c.acc.x) +
                   ", \"YRotationAcc\": " + std::to_string(c.acc.y) + ", \"ZRotationAcc\": " +
                   std::to_string(c.acc.z) + "} ]} ]} ]}");
        engine::SceneObject& spin = world.Object("spin");
        const auto& rotator = world.Get<ObjectRotator>("spin");
        // The reference, from the settings as loaded.
        Quat parent = world.Object("parent").Rotation();
        // The reference keeps only the local rotation, as the object does. The parent has no
        // component that moves it, so its rotation is read once.
        Quat local = spin.LocalRotation();
        // The speeds are read back from the component, so any rounding on the way through the text
        // affects the reference and the rotator alike.
        Vec3 speed{rotator.XRotationSpeed, rotator.YRotationSpeed, rotator.ZRotationSpeed};
        Vec3 acc{rotator.XRotationAcc, rotator.YRotationAcc, rotator.ZRotationAcc};
        // Multiplying on the left turns about the axis of the surrounding space, on the right
        // about the object's own axis. In world mode the local rotation is first lifted through
        // the parent, turned there, and brought back with the parent's inverse. With a parent
        // rolled 90 degrees the world's up is not the parent's up, so the last two cases give
        // different poses from the same speeds.
        auto turn = [&](Quat by, bool before) {
            Quat current = c.isLocal ? local : parent * local;
            Quat turned = (before ? by * current : current * by).Normalized();
            local = c.isLocal ? turned : (parent.Inverse() * turned).Normalized();
        };
        for (int i = 0; i < kSteps; ++i) {
            // The x turn needs no local or world choice: (parent * local) * by equals parent *
            // (local * by), so both spaces give the same local result.
            if (speed.x != 0.0f) local = local * Quat::AngleAxis(speed.x, Vec3::Right());
            if (speed.y != 0.0f) turn(Quat::AngleAxis(speed.y, Vec3::Up()), true);
            if (speed.z != 0.0f) turn(Quat::AngleAxis(speed.z, Vec3::Forward()), false);
            // The speeds grow after the turns, so the first step uses the loaded values. In the
            // "accelerating" case x turns by 0.5 first and by 0.51 next.
            speed = speed + acc;
        }
        world.Step(kSteps);
        EXPECT_LT(Quat::Angle(spin.LocalRotation(), local), 0.01f);
    }
}

// The y and z turns are the quaternion product and its renormalization, exactly: the poses
// after many steps equal Quat's own arithmetic bit for bit (signs of zero included), at the
// root, locally under a parent and in world space under one.
TEST(ObjectRotator, TurnsBitForBitLikeTheQuaternionProduct) {
    // Only y can accelerate here, and there is no x speed: the bitwise claim covers the y and z
    // turns.
    struct Case {
        const char* name;
        Vec3 start;        // local euler angles
        Vec3 parentStart;  // the parent's; none when zero
        bool isLocal;
        float ySpeed, zSpeed, yAcc;
    };
    const Case cases[] = {
        {"from the identity", {0, 0, 0}, {0, 0, 0}, false, 2.5f, 0, 0},
        {"backwards, half turned", {0, 180, 0}, {0, 0, 0}, false, -3, 0, 0},
        {"z only", {0, 0, 0}, {0, 0, 0}, false, 0, 4, 0},
        {"y and z, accelerating", {10, 20, 30}, {0, 0, 0}, false, 1, 0.5f, 0.01f},
        {"next to the pole", {89.5f, 0, 30}, {0, 0, 0}, false, 0.001f, 0.002f, 0},
        {"local under a turned parent", {0, 20, 0}, {0, 0, 90}, true, 10, 1, 0},
        {"world under a turned parent", {0, 20, 0}, {0, 0, 90}, false, 10, 1, 0},
    };
    auto list = [](Vec3 v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
               "]";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero parent angles mean that the object is loaded at the root, so the table covers
        // objects with and without a parent.
        bool parented = !(c.parentStart == Vec3(0, 0, 0));
        std::string spin = R"({"id": "spin", "rotation": )" + list(c.start) +
                           R"(, "components": [ {"type": "ObjectRotator", "IsLocal": )" +
                           (c.isLocal ? "true" : "false") + R"(, "YRotationSpeed": )" +
                           std::to_string(c.ySpeed) + R"(, "ZRotationSpeed": )" +
                           std::to_string(c.zSpeed) + R"(, "YRotationAcc": )" +
                           std::to_string(c.yAcc) + "} ]}";
        TestWorld world(kStep);
        world.Load(parented ? R"({"objects": [ {"id": "parent", "rotation": )" +
                                  list(c.parentStart) + R"(, "children": [ )" + spin + "]} ]}"
                            : R"({"objects": [ )" + spin + "]}");
        engine::SceneObject& object = world.Object("spin");
        const auto& rotator = world.Get<ObjectRotator>("spin");
        Quat parent = parented ? world.Object("parent").Rotation() : Quat::Identity();
        Quat local = object.LocalRotation();
        float ySpeed = rotator.YRotationSpeed;
        float zSpeed = rotator.ZRotationSpeed;
        // The order of operations and the places where the result is normalized are part of what
        // is tested. An equivalent formula that rounds differently would fail the comparison
        // below.
        auto turn = [&](Quat by, bool before) {
            // At the root the parent is left out altogether, because even a product with the
            // identity can change the sign of a zero, and that would show up in the bytes.
            bool inLocal = c.isLocal || !parented;
            Quat current = inLocal ? local : parent * local;
            Quat turned = (before ? by * current : current * by).Normalized();
            local = inLocal ? turned : (parent.Inverse() * turned).Normalized();
        };
        for (int step = 0; step < 200; ++step) {
            // A zero speed skips the turn altogether. Turning by zero degrees would still
            // renormalize, which may change the last bits.
            if (ySpeed != 0.0f) turn(Quat::AngleAxis(ySpeed, Vec3::Up()), true);
            if (zSpeed != 0.0f) turn(Quat::AngleAxis(zSpeed, Vec3::Forward()), false);
            ySpeed += rotator.YRotationAcc;
            world.Step();
            Quat actual = object.LocalRotation();
            // memcmp sees a difference between 0.0 and -0.0, which == treats as equal. The
            // assertion stops at the first differing step, since the steps after it start from a
            // pose that already differs.
            ASSERT_EQ(std::memcmp(&actual, &local, sizeof(Quat)), 0)
                << "step " << step << ": " << actual.x << " " << actual.y << " " << actual.z
                << " " << actual.w;
        }
    }
}

TEST(ObjectRotator, IsLocalChoosesLocalOrWorldEulerAngles) {
    for (bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal);
        TestWorld world(kStep);
        // The parent is rolled 90 degrees about z, so its up axis and the world's differ. Without
        // that roll both modes would give the same pose and the test could not tell them apart.
        world.Load(std::string(R"({"objects": [ {"id": "tilt", "rotation": [0, 0, 90],
          "children": [ {"id": "spin", "rotation": [0, 20, 0], "components": [
            {"type": "ObjectRotator", "YRotationSpeed": 10, "IsLocal": )") +
                   (isLocal ? "true" : "false") + "} ]} ]} ]}");
        engine::SceneObject& spin = world.Object("spin");
        // The world angles are taken before the step, as the base to which the expected 10 degrees
        // are added.
        Vec3 worldAngles = spin.EulerAngles();
        world.Step();
        if (isLocal) {
            // Local mode adds to the object's own angle under the parent: 20 + 10 = 30.
            EXPECT_LT(Quat::Angle(spin.LocalRotation(), Quat::Euler(0, 30, 0)), 0.01f);
        } else {
            Quat expected = Quat::Euler(worldAngles + Vec3(0, 10, 0));
            EXPECT_LT(Quat::Angle(spin.Rotation(), expected), 0.01f);
        }
    }
}

TEST(ObjectRotator, StopOnGameNotStartedHoldsTurnAndAccelerationUntilTheStart) {
    TestWorld world(kStep);
    world.Load(RotatorScene(R"(, "YRotationAcc": 0.1, "StopOnGameNotStarted": true)", true));
    world.Step(5);
    EXPECT_EQ(world.Object("spin").EulerAngles().y, 0.0f);
    // The speed must be held as well as the angle. Had the acceleration run during the five
    // waiting steps, the speed would now be 3.0.
    EXPECT_FLOAT_EQ(world.Get<ObjectRotator>("spin").YRotationSpeed, 2.5f);
    world.Get<game::GameManager>("gm").StartGameInvoker();
    std::vector<float> angles = YAngles(world, 2);
    EXPECT_NEAR(angles[0], 2.5f, 1e-3f);
    // The second turn after the start uses 2.6, so the total is 2.5 + 2.6 = 5.1.
    EXPECT_NEAR(angles[1], 5.1f, 1e-3f);
}

TEST(ObjectRotator, StopOnGameNotStartedWithoutAGameManagerNeverTurns) {
    TestWorld world(kStep);
    // With no GameManager in the scene the game counts as not started, so the rotator waits for
    // good.
    world.Load(RotatorScene(R"(, "StopOnGameNotStarted": true)"));
    world.Step(5);
    EXPECT_EQ(world.Object("spin").EulerAngles().y, 0.0f);
}

TEST(ObjectRotator, DestroyThisRemovesTheRotatorButNotTheObject) {
    TestWorld world(0.1f);
    world.Load(RotatorScene(""));
    world.Step();
    world.Get<ObjectRotator>("spin").DestroyThis(1.0f);
    // The delay is 1 second: after 0.9 the rotator must still be there, and 0.2 more brings the
    // total to 1.1, past the delay. The margin of 0.1 on either side keeps the test off the exact
    // moment of removal.
    world.RunFor(0.9f);
    EXPECT_NE(world.Object("spin").GetComponent<ObjectRotator>(), nullptr);
    world.RunFor(0.2f);
    EXPECT_EQ(world.Object("spin").GetComponent<ObjectRotator>(), nullptr);
    float angle = world.Object("spin").EulerAngles().y;
    world.Step(3);
    // Exact equality is right here, because with the rotator gone nothing in this scene writes the
    // rotation.
    EXPECT_EQ(world.Object("spin").EulerAngles().y, angle);
}

TEST(ObjectFloater, BobsBetweenItsLimitsTurningAfterTheMove) {
    // startY is the creation height, from which the range is measured: upwards by distance, or
    // downwards when goingDown is set. Starting at 2 and going down by 1 gives the range 1..2.
    struct Case {
        float startY, speed, distance;
        bool goingDown;
        std::vector<float> heights;  // after each physics step
    };
    // 0.25 is exact in binary, so the first case lands on 1.0 itself and the next step already
    // goes down to 0.75. With 0.3 the height 0.9 is still inside, so one more step reaches 1.2
    // before the turn.
    const Case cases[] = {
        // The limits are inclusive: the turn comes on the step that reaches them.
        {0, 0.25f, 1, false, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}},
        // It may pass a limit by up to a step.
        {0, 0.3f, 1, false, {0.3f, 0.6f, 0.9f, 1.2f, 0.9f, 0.6f, 0.3f}},
        // Going down at creation: the range lies below the creation height.
        {2, 0.25f, 1, true, {1.75f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 1.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << (c.goingDown ? " down" : " up"));
        TestWorld world(kStep);
        world.Load(R"({"objects": [ {"id": "bob", "position": [4, )" + std::to_string(c.startY) +
                   R"(, 0], "components": [ {"type": "ObjectFloater", "FloatSpeed": )" +
                   std::to_string(c.speed) + R"(, "FloatDistance": )" + std::to_string(c.distance) +
                   R"(, "IsGoingDown": )" + (c.goingDown ? "true" : "false") + "} ]} ]}");
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            world.Step();
            EXPECT_NEAR(world.Object("bob").Position().y, c.heights[i], 1e-5f) << "step " << i;
        }
        EXPECT_EQ(world.Object("bob").Position().x, 4.0f);
    }
}

TEST(ObjectFloater, SetSpeedChangesTheStep) {
    TestWorld world(kStep);
    world.Load(R"({"objects": [ {"id": "bob", "components": [ {"type": "ObjectFloater"} ]} ]})");
    world.Step();
    // No speed is set in the scene, so the first step shows the default of 0.01. The new speed
    // then adds 0.5 to it, giving 0.51.
    EXPECT_NEAR(world.Object("bob").Position().y, 0.01f, 1e-6f);
    world.Get<ObjectFloater>("bob").SetSpeed(0.5f);
    world.Step();
    EXPECT_NEAR(world.Object("bob").Position().y, 0.51f, 1e-6f);
}

// With or without a parent, a step that would give a NaN or infinite height leaves the pose and
// its stamp alone, and any other step writes exactly what SetPosition of the moved world
// position writes (here onto a twin object that has no floater).
TEST(ObjectFloater, MovesLikeSetPositionOfTheMovedWorldPosition) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool underParent;
        float startY, speed;
    };
    const Case cases[] = {
        {"root", false, -0.0f, 0.3f},       {"child", true, -0.0f, 0.3f},
        {"root, NaN speed", false, 1, kNaN}, {"child, NaN speed", true, 1, kNaN},
        {"root, infinite", false, 1, kInfinity},
        {"root, overflowing", false, 3e38f, 3e38f},
        {"child, overflowing", true, 3e38f, 3e38f},
    };
    // Comparing the raw bits separates -0.0 from 0.0, and lets equal NaN patterns match, which ==
    // would reject.
    auto bits = [](Vec3 v) {
        std::uint32_t out[3];
        std::memcpy(out, &v, sizeof out);
        return std::vector<std::uint32_t>(out, out + 3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld world(kStep);
        std::string objects =
            R"({"id": "bob", "components": [ {"type": "ObjectFloater", "FloatDistance": 1} ]},
               {"id": "twin"})";
        // The parent is moved, turned and unevenly scaled, so moving along the world's y changes
        // more than the local y, and the conversion back to local space has to match too.
        world.Load(c.underParent ? R"({"objects": [ {"id": "arm", "position": [1, 2, 3],
                                       "rotation": [10, 20, 30], "scale": [2, 1, 0.5],
                                       "children": [ )" + objects + "] } ]}"
                                 : R"({"objects": [ )" + objects + "]}");
        auto& floater = world.Get<ObjectFloater>("bob");
        // JSON has no NaN or infinity, so the speed is set on the component after loading.
        floater.FloatSpeed = c.speed;
        engine::SceneObject& bob = world.Object("bob");
        engine::SceneObject& twin = world.Object("twin");
        // Both objects get their start through the same call, so they begin with identical bits,
        // including the -0.0 height.
        bob.SetLocalPosition({4, c.startY, -2});
        twin.SetLocalPosition({4, c.startY, -2});
        bool down = false;
        // The twin moves first and acts as the reference for the step. Its stamp changes only if
        // SetPosition accepted the position, and the floater's stamp must then change, or stay, in
        // the same way.
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(step);
            Vec3 moved = twin.Position();
            // In the overflowing cases 3e38 + 3e38 is beyond the largest float, about 3.4e38, so
            // the height becomes infinite and the step must leave the pose alone.
            moved.y += down ? -c.speed : c.speed;
            std::uint64_t before = twin.PoseStamp();
            twin.SetPosition(moved);
            bool written = twin.PoseStamp() != before;
            before = bob.PoseStamp();
            world.Step();
            EXPECT_EQ(bob.PoseStamp() != before, written);
            ASSERT_EQ(bits(bob.LocalPosition()), bits(twin.LocalPosition()));
            // The direction is checked even after a step that wrote nothing. At the root, 3e38 is
            // already above the limit, so the refused step still turns the floater round and the
            // next one goes down to 0.
            float height = twin.Position().y;
            if (down && height <= floater.BelowLimit()) {
                down = false;
            } else if (!down && height >= floater.AboveLimit()) {
                down = true;
            }
            EXPECT_EQ(floater.IsGoingDown, down);
        }
    }
}

TEST(SetParent, MovesTheObjectUnderItsParentKeepingItsWorldPose) {
    struct Case {
        std::string settings;
        bool withManager;
        // "At creation" is read before the first step and "after start" following it. An explicit
        // parent, or a detach to the root, is already done at creation, while the move under the
        // GameManager comes with the first step.
        const char* parentAtCreation;  // id, or "" for the root
        const char* parentAfterStart;
    };
    const Case cases[] = {
        {R"(, "Parent": {"ref": "box"}, "SetParentAsGameManager": false)", true, "box", "box"},
        {R"(, "SetParentAsGameManager": false)", true, "", ""},
        {"", true, "holder", "gm"},
        {"", false, "holder", "holder"},  // no GameManager: left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TestWorld world(kStep);
        std::string manager = c.withManager
                                  ? R"({"id": "gm", "position": [0, 3, 0], "rotation": [0, 90, 0],
                                       "components": [ {"type": "GameManager"} ]},)"
                                  : "";
        world.Load(R"({"objects": [ )" + manager + R"(
          {"id": "box", "position": [5, 0, 0], "scale": [2, 2, 2]},
          {"id": "holder", "position": [1, 1, 1], "children": [
            {"id": "thing", "position": [1, 0, 0], "components": [ {"type": "SetParent")" +
                   c.settings + "} ]} ]} ]}");
        engine::SceneObject& thing = world.Object("thing");
        // An object at the root has no parent, so the null case becomes the empty string used in
        // the table.
        auto parentId = [&] { return thing.Parent() ? thing.Parent()->FileId() : std::string(); };
        EXPECT_EQ(parentId(), c.parentAtCreation);
        world.Step();
        EXPECT_EQ(parentId(), c.parentAfterStart);
        Vec3 position = thing.Position();
        // The holder at (1, 1, 1) plus the local (1, 0, 0) gives (2, 1, 1). It must stay so under
        // the box scaled by 2 and under the manager turned by 90 degrees, so the local values have
        // to be recalculated.
        EXPECT_NEAR(position.x, 2.0f, 1e-5f);
        EXPECT_NEAR(position.y, 1.0f, 1e-5f);
        EXPECT_NEAR(position.z, 1.0f, 1e-5f);
    }
}

TEST(SetTransformValuesAsInitialOnReset, PutsTheObjectBackWhenTheGameEnds) {
    TestWorld world(kStep);
    // The base is raised and tilted, so the prop's world pose differs from its local one, and
    // restoring one in place of the other would fail.
    world.Load(R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager"} ]},
      {"id": "base", "position": [0, 1, 0], "rotation": [0, 0, 45], "children": [
        {"id": "prop", "position": [1, 2, 3], "rotation": [0, 30, 0], "scale": [1, 2, 1],
         "components": [ {"type": "SetTransformValuesAsInitialOnReset"} ]} ]} ]})");
    world.Step();
    engine::SceneObject& prop = world.Object("prop");
    Vec3 position = prop.Position();
    Quat rotation = prop.Rotation();
    prop.SetPosition({9, 9, 9});
    prop.SetRotation(Quat::Euler(10, 20, 30));
    prop.SetLocalScale({3, 3, 3});
    // A frame runs with the changed pose before the game ends, so the restoring has to come from
    // the end of the game.
    world.Step();
    // No step follows, so the pose has to be back by the time this call returns.
    world.Get<game::GameManager>("gm").EndGameInvoker();
    Vec3 restored = prop.Position();
    EXPECT_NEAR(restored.x, position.x, 1e-4f);
    EXPECT_NEAR(restored.y, position.y, 1e-4f);
    EXPECT_NEAR(restored.z, position.z, 1e-4f);
    EXPECT_LT(Quat::Angle(prop.Rotation(), rotation), 0.01f);
    EXPECT_EQ(prop.LocalScale(), Vec3(1, 2, 1));
}

}  // namespace
