#pragma once

#include <cmath>
#include <numbers>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/math/Vec3.h"

namespace engine {

/// A rotation quaternion (x, y, z, w). Euler angles are in degrees and apply about z first,
/// then x, then y; euler angles read back lie in 0..360.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    /// Rotation of `degrees` about `axis` (normalized here).
    static Quat AngleAxis(float degrees, Vec3 axis);
    /// AngleAxis about an axis already of length 1, bit for bit the same (normalizing one
    /// changes no bit). A zero angle, the most common one, skips the sine and cosine: sin(+-0)
    /// is +-0 and cos(+-0) is 1, exactly. Inline for the particle births.
    static Quat AboutUnitAxis(float degrees, Vec3 unitAxis) {
        float half = degrees * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
        float s = half == 0.0f ? half : std::sin(half);
        float c = half == 0.0f ? 1.0f : std::cos(half);
        return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, c};
    }
    /// Rotation from euler angles in degrees: about z, then x, then y.
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees) {
        return Euler(Vec3{xDegrees, yDegrees, zDegrees});
    }
    /// Rotation whose forward (+z) axis points along `forward` and whose up axis is as close
    /// to `up` as possible. A zero forward gives the identity.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    /// Normalized linear interpolation along the shorter arc, factor clamped to 0..1.
    static Quat Lerp(Quat from, Quat to, float t);
    /// Turns `from` towards `to` by at most `maxDegrees`.
    static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
    /// Angle in degrees between two rotations, 0..180.
    static float Angle(Quat a, Quat b);
    static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    /// False when any component is NaN or infinite. Every rotation setter asks it: with SSE
    /// all four components at once (c - c is 0 for a finite c and NaN for any other).
    bool IsFinite() const {
#if defined(__SSE__)
        __m128 lanes = _mm_setr_ps(x, y, z, w);
        __m128 zeros = _mm_sub_ps(lanes, lanes);
        return _mm_movemask_ps(_mm_cmpunord_ps(zeros, zeros)) == 0;
#else
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
#endif
    }

    /// Euler angles in degrees, each in 0..360.
    Vec3 EulerAngles() const;
    /// This rotation at unit length (the identity for a near-zero quaternion). Inline: the
    /// pose setters call it for every turned object every step.
    Quat Normalized() const {
        float length = std::sqrt(x * x + y * y + z * z + w * w);
        if (length <= Vec3::kNormalizeEpsilon) return Identity();
        return {x / length, y / length, z / length, w / length};
    }
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

    constexpr Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    /// Rotates a vector.
    constexpr Vec3 operator*(Vec3 v) const {
        Vec3 axis{x, y, z};
        Vec3 t = Vec3::Cross(axis, v) * 2.0f;
        return v + t * w + Vec3::Cross(axis, t);
    }
    /// Exact component equality (note that q and -q are the same rotation but compare unequal).
    constexpr bool operator==(const Quat& other) const = default;
};

}  // namespace engine
