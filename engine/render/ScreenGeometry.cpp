#include "engine/render/ScreenGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float AtLeastOnePixel(float size) {
    return std::max(size, 1.0f);
}

float TanHalfFov(float fieldOfViewDegrees) {
    return std::tan(fieldOfViewDegrees * std::numbers::pi_v<float> / 360.0f);
}

}  // namespace

float ScreenGeometry::Aspect() const {
    return AtLeastOnePixel(ScreenWidth) / AtLeastOnePixel(ScreenHeight);
}

Mat4 ScreenGeometry::ViewMatrix() const {
    Quat inverse = Rotation.Normalized().Inverse();
    Mat4 view = Mat4::TRS(Vec3::Zero(), inverse, Vec3::One()) *
                Mat4::TRS(-Position, Quat::Identity(), Vec3::One());
    // Our forward is +z, OpenGL's eye looks down -z: negate the z row.
    for (int column = 0; column < 4; ++column) view.At(2, column) = -view.At(2, column);
    return view;
}

Mat4 ScreenGeometry::ProjectionMatrix() const {
    return Mat4::Perspective(FieldOfView, Aspect(), NearClipPlane, FarClipPlane);
}

Mat4 ScreenGeometry::ViewProjectionMatrix() const {
    return ProjectionMatrix() * ViewMatrix();
}

Ray ScreenGeometry::ScreenPointToRay(Vec2 pixel) const {
    // Straight from the lens, not through the matrices, so each can check the other.
    float ndcX = pixel.x / AtLeastOnePixel(ScreenWidth) * 2.0f - 1.0f;
    float ndcY = pixel.y / AtLeastOnePixel(ScreenHeight) * 2.0f - 1.0f;
    float tanHalf = TanHalfFov(FieldOfView);
    Vec3 local{ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f};  // depth 1 in front
    Quat rotation = Rotation.Normalized();
    Ray ray;
    ray.origin = Position + rotation * (local * NearClipPlane);
    ray.direction = (rotation * local).Normalized();
    return ray;
}

Vec3 ScreenGeometry::WorldToScreenPoint(Vec3 world) const {
    // Through the very matrices the renderer draws with. Clip w is the depth along forward.
    Mat4 viewProjection = ViewProjectionMatrix();
    auto row = [&](int r) {
        return viewProjection.At(r, 0) * world.x + viewProjection.At(r, 1) * world.y +
               viewProjection.At(r, 2) * world.z + viewProjection.At(r, 3);
    };
    float width = AtLeastOnePixel(ScreenWidth);
    float height = AtLeastOnePixel(ScreenHeight);
    float depth = row(3);
    if (depth == 0.0f) return {width * 0.5f, height * 0.5f, 0.0f};
    float ndcX = row(0) / depth;
    float ndcY = row(1) / depth;
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, depth};
}

}  // namespace engine
