#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Below this cos x the rotation is read as lying on a pole. Far below float precision: only a
// rotation built at exactly +-90 degrees gets there.
constexpr double kGimbalLockCos = 1e-9;

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative value can round back up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    return AboutUnitAxis(degrees, axis.Normalized());
}

Quat Quat::Euler(Vec3 degrees) {
    Quat aboutX = AboutUnitAxis(degrees.x, Vec3::Right());
    Quat aboutY = AboutUnitAxis(degrees.y, Vec3::Up());
    Quat aboutZ = AboutUnitAxis(degrees.z, Vec3::Forward());
    return aboutY * aboutX * aboutZ;
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f == Vec3::Zero()) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    if (r == Vec3::Zero()) {
        // Up is parallel to forward: any right axis perpendicular to forward will do.
        r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3::Up() : Vec3::Right(), f).Normalized();
    }
    Vec3 u = Vec3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Lerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Take the shorter arc: q and -q are the same rotation.
    float sign = Dot(from, to) < 0.0f ? -1.0f : 1.0f;
    Quat blended{from.x + (to.x * sign - from.x) * t, from.y + (to.y * sign - from.y) * t,
                 from.z + (to.z * sign - from.z) * t, from.w + (to.w * sign - from.w) * t};
    return blended.Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float dot = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return dot > 0.9999999f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    float t = std::min(1.0f, maxDegrees / angle);
    // Spherical step so that equal maxDegrees give equal turns.
    Quat a = from.Normalized();
    Quat b = to.Normalized();
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float theta = std::acos(std::min(dot, 1.0f));
    float sinTheta = std::sin(theta);
    if (sinTheta < 1e-6f) return Lerp(a, b, t);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

Vec3 Quat::EulerAngles() const {
    // In double: near the poles cos x is small, and y and z come from entries of that size.
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length <= Vec3::kNormalizeEpsilon) return Vec3::Zero();
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    // Rotation matrix entries of R = Ry * Rx * Rz.
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    // cos x from the two entries it scales, which stays accurate where asin(-m12) does not.
    double cosX = std::hypot(m02, m22);
    double angleX = std::atan2(-m12, cosX);
    double angleY;
    double angleZ;
    if (cosX > kGimbalLockCos) {
        angleY = std::atan2(m02, m22);
        angleZ = std::atan2(m10, m11);
    } else {
        // Exactly at a pole only the sum (or difference) of y and z is defined: all of it goes
        // into y. Anywhere short of the pole y and z are read apart, so a turn that adds to one
        // of them and writes the angles back changes nothing else.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        angleY = std::atan2(-m20, m00);
        angleZ = 0.0;
    }
    constexpr double kToDegrees = 180.0 / std::numbers::pi;
    return {WrapDegrees(static_cast<float>(angleX * kToDegrees)),
            WrapDegrees(static_cast<float>(angleY * kToDegrees)),
            WrapDegrees(static_cast<float>(angleZ * kToDegrees))};
}

}  // namespace engine
