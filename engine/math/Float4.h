#pragma once

#include <cstring>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Four floats worked on at once (the compiler's plain vector type, so every target builds it;
/// one without vector registers splits it up). Arithmetic and comparisons act lane by lane and
/// round exactly as the same float operation on each lane would, so code written on lanes gives
/// the numbers of the one-at-a-time code bit for bit when it does the same operations in the
/// same order.
using Float4 = float __attribute__((vector_size(16)));
/// Lane masks from comparisons of Float4: all ones (true) or all zeros per lane.
using Mask4 = int __attribute__((vector_size(16)));

inline Float4 Splat(float value) {
    return Float4{value, value, value, value};
}

/// Lanewise `mask ? yes : no`, by bits.
inline Float4 Select(Mask4 mask, Float4 yes, Float4 no) {
    return reinterpret_cast<Float4>((reinterpret_cast<Mask4>(yes) & mask) |
                                    (reinterpret_cast<Mask4>(no) & ~mask));
}

/// Lanewise |value|: the sign bits cleared.
inline Float4 Abs(Float4 value) {
    return reinterpret_cast<Float4>(reinterpret_cast<Mask4>(value) & 0x7fffffff);
}

/// Lanewise std::min(low, value) and std::max(high, value): the same lane is kept on ties and
/// NaN as those give.
inline Float4 Lower(Float4 low, Float4 value) {
    return value < low ? value : low;  // one min instruction on SSE
}
inline Float4 Higher(Float4 high, Float4 value) {
    return high < value ? value : high;
}

/// Four Vec3, one per lane.
struct Vec3x4 {
    Float4 x, y, z;

    Vec3 Lane(int lane) const { return {x[lane], y[lane], z[lane]}; }
    void SetLane(int lane, Vec3 v) {
        x[lane] = v.x;
        y[lane] = v.y;
        z[lane] = v.z;
    }
    /// Lanewise `mask ? yes : no`.
    static Vec3x4 Select(Mask4 mask, const Vec3x4& yes, const Vec3x4& no) {
        return {engine::Select(mask, yes.x, no.x), engine::Select(mask, yes.y, no.y),
                engine::Select(mask, yes.z, no.z)};
    }

    /// points[0..3], which lie one after the other as twelve floats.
    static Vec3x4 Load(const Vec3* points) {
        static_assert(sizeof(Vec3) == 3 * sizeof(float));
        const auto* bytes = reinterpret_cast<const unsigned char*>(points);
        Float4 a, b, c;  // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3
        std::memcpy(&a, bytes, sizeof a);
        std::memcpy(&b, bytes + sizeof a, sizeof b);
        std::memcpy(&c, bytes + 2 * sizeof a, sizeof c);
        Float4 x = __builtin_shufflevector(a, b, 0, 3, 6, 0);  // x0 x1 x2 -
        Float4 y = __builtin_shufflevector(a, b, 1, 4, 7, 0);  // y0 y1 y2 -
        Float4 z = __builtin_shufflevector(a, b, 2, 5, 0, 0);  // z0 z1 - -
        return {__builtin_shufflevector(x, c, 0, 1, 2, 5),
                __builtin_shufflevector(y, c, 0, 1, 2, 6),
                __builtin_shufflevector(z, c, 0, 1, 4, 7)};
    }
    /// Writes the four lanes to points[0..3].
    void Store(Vec3* points) const {
        Float4 xy = __builtin_shufflevector(x, y, 0, 4, 1, 5);    // x0 y0 x1 y1
        Float4 yz = __builtin_shufflevector(y, z, 1, 5, 2, 6);    // y1 z1 y2 z2
        Float4 last = __builtin_shufflevector(x, y, 3, 7, 3, 7);  // x3 y3 - -
        Float4 a = __builtin_shufflevector(xy, z, 0, 1, 4, 2);    // x0 y0 z0 x1
        Float4 b = __builtin_shufflevector(yz, x, 0, 1, 6, 2);    // y1 z1 x2 y2
        Float4 c = __builtin_shufflevector(z, last, 2, 4, 5, 3);  // z2 x3 y3 z3
        auto* bytes = reinterpret_cast<unsigned char*>(points);
        std::memcpy(bytes, &a, sizeof a);
        std::memcpy(bytes + sizeof a, &b, sizeof b);
        std::memcpy(bytes + 2 * sizeof a, &c, sizeof c);
    }
};

/// A quaternion's x, y, z, w in lanes 0..3, and back.
inline Float4 Lanes(const Quat& q) {
    return __builtin_bit_cast(Float4, q);  // one load
}
inline Quat ToQuat(Float4 lanes) {
    return __builtin_bit_cast(Quat, lanes);
}
/// A vector's x, y, z in lanes 0..2 (lane 3 is 0), and back.
inline Float4 Lanes(Vec3 v) {
    return Float4{v.x, v.y, v.z, 0.0f};
}
inline Vec3 ToVec3(Float4 lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

/// Quat's a * b on lanes: each lane does the multiplications and additions of its component in
/// the same order as Quat::operator* (a - b is a + -b and -(a * b) is a * -b, exactly), so the
/// product is the same bit for bit.
inline Float4 QuatProduct(Float4 a, Float4 b) {
    Float4 byW = __builtin_shufflevector(a, a, 3, 3, 3, 3) * b;
    Float4 byX = __builtin_shufflevector(a, a, 0, 0, 0, 0) *
                 (__builtin_shufflevector(b, b, 3, 2, 1, 0) * Float4{1, -1, 1, -1});
    Float4 byY = __builtin_shufflevector(a, a, 1, 1, 1, 1) *
                 (__builtin_shufflevector(b, b, 2, 3, 0, 1) * Float4{1, 1, -1, -1});
    Float4 byZ = __builtin_shufflevector(a, a, 2, 2, 2, 2) *
                 (__builtin_shufflevector(b, b, 1, 0, 3, 2) * Float4{-1, 1, 1, -1});
    return ((byW + byX) + byY) + byZ;
}

/// Vec3::Cross on lanes 0..2 (lane 3 is left over).
inline Float4 CrossLanes(Float4 a, Float4 b) {
    return __builtin_shufflevector(a, a, 1, 2, 0, 3) * __builtin_shufflevector(b, b, 2, 0, 1, 3) -
           __builtin_shufflevector(a, a, 2, 0, 1, 3) * __builtin_shufflevector(b, b, 1, 2, 0, 3);
}

/// Quat's q * v on lanes (q as x, y, z, w; v in lanes 0..2), the same operations in the same
/// order, so bit for bit the same in lanes 0..2.
inline Float4 RotateLanes(Float4 q, Float4 v) {
    Float4 t = CrossLanes(q, v) * Splat(2.0f);
    return (v + t * __builtin_shufflevector(q, q, 3, 3, 3, 3)) + CrossLanes(q, t);
}

}  // namespace engine
