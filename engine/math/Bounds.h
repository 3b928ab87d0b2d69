#pragma once

#include <algorithm>

#include "engine/math/Vec3.h"

namespace engine {

/// An axis-aligned box given by its centre and half extents.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    /// Grows the box to hold `point`.
    void Encapsulate(Vec3 point) {
        Vec3 lo = Min(), hi = Max();
        lo = {std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)};
        hi = {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)};
        *this = FromMinMax(lo, hi);
    }
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
};

}  // namespace engine
