/*
 * Checks how a hub turns a screen point into a world point by casting a ray from the main camera
 * against the physics colliders. The fixture adds physics and a hub; each test adds the ground and
 * the camera only if it needs them, so the cases with no camera and with nothing to hit can be
 * tested too. The tests call the hub directly and run no frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputTestWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "game/input/TouchController.h"

namespace {

using engine::Vec3;
using game::TouchController;
using input_tests::InputTestWorld;

// The points come out of rotations and ray casts in float, so they are compared within 0.001 and
// not exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

/// A ground box with its top at y = 0 and a MainCamera at (0, 10, -10) looking down 45
/// degrees, so the ray through the screen centre meets the ground at the origin.
class GetRayPointTest : public testing::Test {
protected:
    GetRayPointTest() {
        // The ray cast needs a physics world; the shared input world adds only Input.
        world.engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        hub = world.AddHub<TouchController>();
    }

    engine::SceneObject& AddGround() {
        engine::SceneObject* ground = world.engine.GetScene().CreateObject("Ground");
        // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0.
        ground->SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->Size = {100, 1, 100};
        return *ground;
    }

    engine::Camera& AddMainCamera() {
        engine::SceneObject* object = world.engine.GetScene().CreateObject("Camera");
        // The hub is given no camera, so the tag is what marks this one as the main camera.
        object->SetTag("MainCamera");
        object->SetPosition({0, 10, -10});
        object->SetEulerAngles({45, 0, 0});
        return *object->AddComponent<engine::Camera>();
    }

    const Vec3 centre{540, 960, 0};  // of the default 1080 x 1920 screen
    InputTestWorld world;
    TouchController* hub = nullptr;
};

TEST_F(GetRayPointTest, ThroughTheScreenCentreHitsTheGround) {
    AddGround();
    AddMainCamera();
    ExpectNear(hub->GetRayPoint(centre), {0, 0, 0});
    ExpectNear(hub->GetRayPoint({540, 960, 25}), {0, 0, 0});  // z plays no part
}

TEST_F(GetRayPointTest, MissReturnsTheScreenPointUnchanged) {
    Vec3 point{12, 34, 5};
    EXPECT_EQ(hub->GetRayPoint(point), point);  // no camera at all
    AddMainCamera();
    EXPECT_EQ(hub->GetRayPoint(point), point);  // empty space
    AddGround().SetLayer(7);                    // the one layer the ray ignores
    // The centre ray would meet the ground at the origin, so getting the screen point back shows
    // that layer 7 was skipped.
    EXPECT_EQ(hub->GetRayPoint(centre), centre);
}

TEST_F(GetRayPointTest, WorldGettersCastTheStoredPositions) {
    AddGround();
    AddMainCamera();
    hub->SetInitialPosition(centre);
    // This point lies 360 pixels to the right of the centre at the same height, so its ray meets
    // the ground at a positive x.
    hub->SetEndPosition({900, 960, 0});
    Vec3 initial = hub->GetInitialWorldPosition();
    Vec3 end = hub->GetEndWorldPosition();
    ExpectNear(initial, {0, 0, 0});
    EXPECT_GT(end.x, 0.5f);
    ExpectNear(hub->GetInitialToEndWorld(), end - initial);
    ExpectNear(hub->GetInitialToEndDirection(), (end - initial).Normalized());
    // SetInitialPosition also moves the hold point, so the difference is zero, and the direction
    // of a zero vector must come out as zero and not as NaN.
    ExpectNear(hub->GetInitialToHoldDirection(), Vec3());  // hold is still the initial point
}

TEST_F(GetRayPointTest, ShowRayRecordsABlueLineAlongTheRay) {
    // Only this test adds the line recorder, as the others leave ShowRay off.
    auto& lines = world.engine.AddSystem(std::make_unique<engine::DebugLines>());
    engine::Camera& camera = AddMainCamera();
    hub->ShowRay = true;
    hub->GetRayPoint(centre);
    ASSERT_EQ(lines.Lines().size(), 1u);
    const engine::DebugLine& line = lines.Lines()[0];
    engine::Ray ray = camera.ScreenPointToRay(centre);
    ExpectNear(line.From, ray.origin);
    // There is no ground in this scene, so the line is recorded without a hit, at a fixed length
    // of 1000 units.
    ExpectNear(line.To, ray.origin + ray.direction * 1000.0f);
    EXPECT_EQ(line.Color, (engine::Rgba{0, 0, 1, 1}));
    EXPECT_TRUE(line.DepthTest);
    // The line is kept for 0.1 seconds of engine time after it is recorded.
    EXPECT_NEAR(line.ExpiresAt - world.engine.GetTime().time, 0.1, 1e-6);
}

}  // namespace
