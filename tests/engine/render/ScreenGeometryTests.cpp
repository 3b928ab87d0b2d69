#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RenderChecks.h"
#include "engine/render/Mesh.h"
#include "engine/render/ScreenGeometry.h"

namespace {

using engine::Mat4;
using engine::Mesh;
using engine::Quat;
using engine::Ray;
using engine::ScreenGeometry;
using engine::Vec2;
using engine::Vec3;
using render_test::Near;

/// A camera turned off every axis, on a screen that is not square.
ScreenGeometry TiltedCamera() {
    ScreenGeometry camera;
    camera.Position = {1, 2, -3};
    camera.Rotation = Quat::Euler(10, 30, 5);
    camera.FieldOfView = 60;
    camera.NearClipPlane = 0.3f;
    camera.FarClipPlane = 100;
    camera.ScreenWidth = 800;
    camera.ScreenHeight = 600;
    return camera;
}

TEST(ScreenGeometryTest, CentreRayRunsAlongForwardFromTheNearPlane) {
    ScreenGeometry camera = TiltedCamera();
    Vec3 forward = camera.Rotation * Vec3::Forward();
    Ray ray = camera.ScreenPointToRay({400, 300});
    EXPECT_TRUE(Near(ray.direction, forward, 1e-5f));
    EXPECT_TRUE(Near(ray.origin, camera.Position + forward * 0.3f, 1e-5f));
}

// The ray comes from the lens directly and WorldToScreenPoint goes through the renderer's
// matrices, so agreement checks both.
TEST(ScreenGeometryTest, RaysAndScreenPointsAgreeAcrossTheScreen) {
    ScreenGeometry camera = TiltedCamera();
    Vec3 forward = camera.Rotation * Vec3::Forward();
    const Vec2 pixels[] = {{0, 0}, {800, 600}, {0, 600}, {800, 0}, {123, 456}, {400, 300}};
    for (Vec2 pixel : pixels) {
        Ray ray = camera.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
        EXPECT_NEAR(Vec3::Dot(ray.origin - camera.Position, forward), 0.3f, 1e-5f)
            << "origin on the near plane";
        for (float distance : {0.0f, 7.0f, 60.0f}) {
            Vec3 world = ray.GetPoint(distance);
            Vec3 screen = camera.WorldToScreenPoint(world);
            EXPECT_NEAR(screen.x, pixel.x, 0.02f) << pixel.x << "," << pixel.y;
            EXPECT_NEAR(screen.y, pixel.y, 0.02f) << pixel.x << "," << pixel.y;
            EXPECT_NEAR(screen.z, Vec3::Dot(world - camera.Position, forward), 1e-3f);
        }
    }
}

TEST(ScreenGeometryTest, ScreenAxesFollowTheCamera) {
    ScreenGeometry camera;  // at the origin looking along +z
    camera.ScreenWidth = 200;
    camera.ScreenHeight = 100;
    Vec3 right = camera.WorldToScreenPoint({1, 0, 10});
    Vec3 up = camera.WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 100.0f);
    EXPECT_FLOAT_EQ(right.y, 50.0f);
    EXPECT_GT(up.y, 50.0f);
    EXPECT_FLOAT_EQ(up.x, 100.0f);
    // At 60 degrees vertical, the top edge at depth d is d * tan(30) up.
    float top = 10.0f * std::tan(std::numbers::pi_v<float> / 6.0f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, top, 10}).y, 100.0f, 1e-3f);
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, -10}).z, -10.0f, 1e-5f) << "behind";
}

// What OpenGL needs: eye space looks down -z, and near/far land on clip z -1/+1.
TEST(ScreenGeometryTest, MatricesMapToOpenGlClipSpace) {
    ScreenGeometry camera = TiltedCamera();
    Quat rotation = camera.Rotation;
    Vec3 forward = rotation * Vec3::Forward();
    Mat4 view = camera.ViewMatrix();
    EXPECT_TRUE(Near(view.TransformPoint(camera.Position + forward * 5.0f), {0, 0, -5}, 1e-4f));
    EXPECT_TRUE(
        Near(view.TransformPoint(camera.Position + rotation * Vec3::Right()), {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(
        Near(view.TransformPoint(camera.Position + rotation * Vec3::Up()), {0, 1, 0}, 1e-5f));

    Mat4 viewProjection = camera.ViewProjectionMatrix();
    EXPECT_TRUE(
        Near(viewProjection.TransformPoint(camera.Position + forward * 0.3f), {0, 0, -1}, 1e-4f));
    EXPECT_TRUE(
        Near(viewProjection.TransformPoint(camera.Position + forward * 100.0f), {0, 0, 1}, 1e-4f));
    Vec3 corner = camera.ScreenPointToRay({800, 600}).GetPoint(10);
    Vec3 cornerNdc = viewProjection.TransformPoint(corner);
    EXPECT_NEAR(cornerNdc.x, 1.0f, 1e-4f);
    EXPECT_NEAR(cornerNdc.y, 1.0f, 1e-4f);
}

// The winding rule documented in Mesh.h: a face turned towards the camera winds clockwise in
// window space (x right, y up), so the renderer sets glFrontFace(GL_CW).
TEST(ScreenGeometryTest, FrontFacesWindClockwiseOnScreen) {
    ScreenGeometry camera;
    camera.Position = {1.5f, 1.2f, -4.0f};  // sees the front, top and right of the cube
    camera.Rotation = Quat::LookRotation(Vec3::Zero() - camera.Position);
    auto cube = Mesh::Cube();
    const auto& p = cube->Vertices();
    const auto& t = cube->Triangles();
    int front = 0;
    int back = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = camera.WorldToScreenPoint(p[t[i]]);
        Vec3 b = camera.WorldToScreenPoint(p[t[i + 1]]);
        Vec3 c = camera.WorldToScreenPoint(p[t[i + 2]]);
        float signedArea = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        Vec3 outward = Vec3::Cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
        bool facesCamera = Vec3::Dot(outward, camera.Position - p[t[i]]) > 0.0f;
        if (facesCamera) {
            ++front;
            EXPECT_LT(signedArea, 0.0f) << "front triangle " << i / 3 << " is not clockwise";
        } else {
            ++back;
            EXPECT_GT(signedArea, 0.0f) << "back triangle " << i / 3 << " is not anticlockwise";
        }
    }
    EXPECT_EQ(front, 6) << "three faces in view";
    EXPECT_EQ(back, 6);
}

}  // namespace
