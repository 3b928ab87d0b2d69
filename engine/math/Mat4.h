#pragma once

#include <array>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

/// A 4x4 matrix stored column by column (m[column * 4 + row]), as OpenGL takes it.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    /// Translation * rotation * scale.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    /// A right-handed OpenGL projection with clip z in -1..1.
    static Mat4 Perspective(float verticalFovDegrees, float aspect, float nearPlane,
                            float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Mat4 operator*(const Mat4& other) const;
    Vec3 TransformPoint(Vec3 point) const;
    Vec3 TransformDirection(Vec3 direction) const;
    /// Full inverse; a singular matrix gives the identity.
    Mat4 Inverse() const;
    /// The top three rows of Inverse(), the same numbers bit for bit, with 0 0 0 1 below them:
    /// all an affine transform needs. For an affine matrix (bottom row 0 0 0 1, as every pose
    /// matrix) of moderate numbers it takes about a third of the work, since most of the
    /// cofactors' products are then exact zeros; any other matrix, or one where a zero could
    /// change the sign of a result, goes through Inverse().
    Mat4 InverseOfAffine() const;
};

}  // namespace engine
