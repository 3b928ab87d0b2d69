/*
 * Checks which camera counts as the main one and how screen pixels and world points map to each
 * other. Each test places cameras in the scene of a fresh engine. The ray test works out the
 * expected directions by hand from the screen size and field of view, then projects a point on the
 * ray back to its pixel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::SceneObject;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing::Test {
protected:
    // The scene owns the object and its camera; the returned pointer is only borrowed from it.
    Camera* AddCamera(const char* name, const char* tag) {
        SceneObject* object = engine_.GetScene().CreateObject(name);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }

    engine::Engine engine_{engine::TypeRegistry::Global()};
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
    const engine::Scene& scene = engine_.GetScene();
    EXPECT_EQ(Camera::Main(scene), nullptr);
    AddCamera("Untagged", "");
    Camera* disabled = AddCamera("Disabled", "MainCamera");
    disabled->SetEnabled(false);
    Camera* inactive = AddCamera("Inactive", "MainCamera");
    inactive->Owner().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera* first = AddCamera("First", "MainCamera");
    AddCamera("Second", "MainCamera");
    EXPECT_EQ(Camera::Main(scene), first);
    disabled->SetEnabled(true);
    // Scene order decides, not the order of enabling: "Disabled" was created before "First", so it
    // takes over as soon as it is enabled.
    EXPECT_EQ(Camera::Main(scene), disabled);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlaneUnderThePixel) {
    engine_.GetScreen() = {1000, 500};
    Camera* camera = AddCamera("Camera", "MainCamera");
    camera->Owner().SetPosition({0, 10, -10});
    camera->Owner().SetEulerAngles({0, 90, 0});  // looking along +x
    camera->nearClipPlane = 0.5f;

    engine::Ray centre = camera->ScreenPointToRay({500, 250, 7});
    // The point's z of 7 has no effect. The origin lies 0.5 along +x from the camera, which is the
    // near plane distance.
    ExpectNear(centre.origin, {0.5f, 10, -10});
    ExpectNear(centre.direction, {1, 0, 0});

    // Bottom-left corner: half the vertical field of view down, aspect times as far left.
    float tanHalf = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f);
    // The 1000 by 500 screen has an aspect of 2, and tan 30° is about 0.577, so this is about (1,
    // -0.577, 1.155). Its forward part is 1, so scaling it by 0.5 below lands on the near plane.
    Vec3 corner{1, -tanHalf, 2 * tanHalf};  // the view's left is +z here
    engine::Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, corner.Normalized());
    ExpectNear(ray.origin, Vec3{0, 10, -10} + corner * 0.5f);

    Vec3 back = camera->WorldToScreenPoint(ray.GetPoint(40.0f));
    // The returned z is depth along the view. The camera looks along +x from x = 0, so the depth
    // equals the point's world x.
    ExpectNear(back, {0, 0, (ray.origin + ray.direction * 40.0f).x}, 1e-2f);
}

}  // namespace
