#include "engine/math/Mat4.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "engine/math/Float4.h"

namespace engine {
namespace {

// The sixteen cofactors of a 4 x 4 matrix (column-major, expanded along the first row of each
// 3 x 3 minor), one function each so that InverseOfAffine can take single ones.
[[gnu::always_inline]] inline float Cofactor0(const std::array<float, 16>& a) {
    return a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
}

[[gnu::always_inline]] inline float Cofactor1(const std::array<float, 16>& a) {
    return -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
}

[[gnu::always_inline]] inline float Cofactor2(const std::array<float, 16>& a) {
    return a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
}

[[gnu::always_inline]] inline float Cofactor3(const std::array<float, 16>& a) {
    return -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
}

[[gnu::always_inline]] inline float Cofactor4(const std::array<float, 16>& a) {
    return -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
}

[[gnu::always_inline]] inline float Cofactor5(const std::array<float, 16>& a) {
    return a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
}

[[gnu::always_inline]] inline float Cofactor6(const std::array<float, 16>& a) {
    return -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
}

[[gnu::always_inline]] inline float Cofactor7(const std::array<float, 16>& a) {
    return a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
}

[[gnu::always_inline]] inline float Cofactor8(const std::array<float, 16>& a) {
    return a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
}

[[gnu::always_inline]] inline float Cofactor9(const std::array<float, 16>& a) {
    return -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
}

[[gnu::always_inline]] inline float Cofactor10(const std::array<float, 16>& a) {
    return a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
           a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
}

[[gnu::always_inline]] inline float Cofactor11(const std::array<float, 16>& a) {
    return -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
           a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
}

[[gnu::always_inline]] inline float Cofactor12(const std::array<float, 16>& a) {
    return -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
           a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
}

[[gnu::always_inline]] inline float Cofactor13(const std::array<float, 16>& a) {
    return a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
           a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
}

[[gnu::always_inline]] inline float Cofactor14(const std::array<float, 16>& a) {
    return -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
           a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
}

[[gnu::always_inline]] inline float Cofactor15(const std::array<float, 16>& a) {
    return a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
           a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
}

/// +0 exactly (not -0).
bool IsPositiveZero(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == 0;
}

/// `matrix` with its bottom row 0 0 0 1.
Mat4 WithAffineBottomRow(Mat4 matrix) {
    matrix.At(3, 0) = 0.0f;
    matrix.At(3, 1) = 0.0f;
    matrix.At(3, 2) = 0.0f;
    matrix.At(3, 3) = 1.0f;
    return matrix;
}

}  // namespace

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r;
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    if (IsPositiveZero(rotation.x) && IsPositiveZero(rotation.y) && IsPositiveZero(rotation.z) &&
        rotation.w == 1.0f) {
        // No turn (+0 +0 +0 1, most children): every product below is then +0 but w w, and
        // what the general formulas give comes out as the scale down the diagonal and +0 times
        // the column's scale elsewhere.
        for (int column = 0; column < 3; ++column) {
            float columnScale = column == 0 ? scale.x : column == 1 ? scale.y : scale.z;
            for (int row = 0; row < 3; ++row)
                r.At(row, column) = row == column ? columnScale : 0.0f * columnScale;
        }
        return r;
    }
    Quat q = rotation.Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * scale.x;
    r.At(1, 0) = (2 * (xy + wz)) * scale.x;
    r.At(2, 0) = (2 * (xz - wy)) * scale.x;
    r.At(0, 1) = (2 * (xy - wz)) * scale.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * scale.y;
    r.At(2, 1) = (2 * (yz + wx)) * scale.y;
    r.At(0, 2) = (2 * (xz + wy)) * scale.z;
    r.At(1, 2) = (2 * (yz - wx)) * scale.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * scale.z;
    return r;
}

Mat4 Mat4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
    float f = 1.0f / std::tan(verticalFovDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4 r;
    r.m.fill(0.0f);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.At(2, 3) = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    r.At(3, 2) = -1.0f;
    return r;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearPlane,
                        float farPlane) {
    Mat4 r;
    r.At(0, 0) = 2.0f / (right - left);
    r.At(1, 1) = 2.0f / (top - bottom);
    r.At(2, 2) = -2.0f / (farPlane - nearPlane);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& other) const {
    // Column by column, the four rows of a column in one vector (the storage order); every
    // element still sums its products from k = 0 up, starting from zero, so the numbers are
    // those of the one-at-a-time sum.
    Float4 a[4], b[4];
    std::memcpy(a, m.data(), sizeof a);
    std::memcpy(b, other.m.data(), sizeof b);
    Float4 product[4];
    for (int column = 0; column < 4; ++column) {
        const Float4 factors = b[column];  // other's column: the k = 0..3 factors
        product[column] = Splat(0.0f) + a[0] * __builtin_shufflevector(factors, factors, 0, 0, 0, 0);
        product[column] += a[1] * __builtin_shufflevector(factors, factors, 1, 1, 1, 1);
        product[column] += a[2] * __builtin_shufflevector(factors, factors, 2, 2, 2, 2);
        product[column] += a[3] * __builtin_shufflevector(factors, factors, 3, 3, 3, 3);
    }
    Mat4 r;
    std::memcpy(r.m.data(), product, sizeof product);
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float x = At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3);
    float y = At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3);
    float z = At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3);
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Mat4 Mat4::Inverse() const {
    const auto& a = m;
    const std::array<float, 16> inv{Cofactor0(a),  Cofactor1(a),  Cofactor2(a),  Cofactor3(a),
                                    Cofactor4(a),  Cofactor5(a),  Cofactor6(a),  Cofactor7(a),
                                    Cofactor8(a),  Cofactor9(a),  Cofactor10(a), Cofactor11(a),
                                    Cofactor12(a), Cofactor13(a), Cofactor14(a), Cofactor15(a)};
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (det == 0.0f) return Identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

Mat4 Mat4::InverseOfAffine() const {
    const auto& a = m;
    // With a[3] = a[7] = a[11] = 0 and a[15] = 1, four of the six products of each cofactor of
    // the rotation part are zeros and the other two lose their factor 1; the translation's
    // cofactors keep all six. Leaving zeros out of a sum changes nothing unless the sum is zero
    // (the sign of a zero result depends on every term): those cofactors are taken whole. The
    // zeros stay zeros (not NaN) while every product of two numbers is finite.
    constexpr float kModerate = 1e18f;
    Float4 columns[4];
    std::memcpy(columns, a.data(), sizeof columns);
    // Four columns at a time; NaN fails too.
    Mask4 moderate = (Abs(columns[0]) <= kModerate) & (Abs(columns[1]) <= kModerate) &
                     (Abs(columns[2]) <= kModerate) & (Abs(columns[3]) <= kModerate);
    Mask4 affineRow = Float4{a[3], a[7], a[11], a[15]} == Float4{0.0f, 0.0f, 0.0f, 1.0f};
    Mask4 fits = moderate & affineRow;
    if (!(fits[0] & fits[1] & fits[2] & fits[3])) return WithAffineBottomRow(Inverse());
    auto rotation = [&a](float shortSum, float (*whole)(const std::array<float, 16>&)) {
        return shortSum != 0.0f ? shortSum : whole(a);
    };
    // The cofactors by column of the inverse (inv[4 * column + row]); row 3 is not needed.
    Float4 inv[4] = {
        {rotation(a[5] * a[10] - a[9] * a[6], Cofactor0),
         rotation(-(a[1] * a[10]) + a[9] * a[2], Cofactor1),
         rotation(a[1] * a[6] - a[5] * a[2], Cofactor2), 0.0f},
        {rotation(-(a[4] * a[10]) + a[8] * a[6], Cofactor4),
         rotation(a[0] * a[10] - a[8] * a[2], Cofactor5),
         rotation(-(a[0] * a[6]) + a[4] * a[2], Cofactor6), 0.0f},
        {rotation(a[4] * a[9] - a[8] * a[5], Cofactor8),
         rotation(-(a[0] * a[9]) + a[8] * a[1], Cofactor9),
         rotation(a[0] * a[5] - a[4] * a[1], Cofactor10), 0.0f},
        {Cofactor12(a), Cofactor13(a), Cofactor14(a), 0.0f}};
    float det = a[0] * inv[0][0] + a[1] * inv[1][0] + a[2] * inv[2][0] + a[3] * inv[3][0];
    if (det == 0.0f) return Identity();
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        Float4 divided = inv[column] / Splat(det);
        divided[3] = column == 3 ? 1.0f : 0.0f;
        std::memcpy(&r.m[column * 4], &divided, sizeof divided);
    }
    return r;
}

}  // namespace engine
