#pragma once

#include <cmath>

namespace engine {

/// Three 32-bit floats: positions, directions, euler angles in degrees, scales and screen
/// positions. +x is right, +y is up, +z is forward.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    /// Vectors at or below this length normalize to zero.
    static constexpr float kNormalizeEpsilon = 0.00001f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    /// Exact component equality: -0 equals 0, NaN equals nothing.
    constexpr bool operator==(const Vec3& other) const = default;

    /// False when any component is NaN or infinite (c - c is 0 for a finite c and NaN for any
    /// other: no branch per component, as every position setter asks).
    constexpr bool IsFinite() const { return (x - x) + (y - y) + (z - z) == 0.0f; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }

    /// Unit vector in the same direction, or zero when the length is 0.00001 or less.
    Vec3 Normalized() const {
        float length = Length();
        return length > kNormalizeEpsilon ? *this / length : Zero();
    }

    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vec3 a, Vec3 b) { return (b - a).Length(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Linear interpolation with the factor clamped to 0..1.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    /// Moves `current` towards `target` by at most `maxStep`, never past it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
        Vec3 delta = target - current;
        float distance = delta.Length();
        if (distance <= maxStep || distance == 0.0f) return target;
        return current + delta / distance * maxStep;
    }
};

constexpr Vec3 operator*(float factor, Vec3 v) { return v * factor; }

}  // namespace engine
