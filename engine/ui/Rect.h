#pragma once

#include "engine/math/Vec2.h"

namespace engine {

/// An axis-aligned rectangle: `x`, `y` is the minimum (bottom-left) corner, y up.
/// Plain value type; a negative width or height is kept as given (use Normalized()).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float xValue, float yValue, float widthValue, float heightValue)
        : x(xValue), y(yValue), width(widthValue), height(heightValue) {}
    /// The rectangle spanned by two corners, in any order.
    static constexpr Rect FromCorners(Vec2 a, Vec2 b) {
        Vec2 lo{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
        Vec2 hi{a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y};
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    /// Edges count as inside, so a press on the border of a button hits it.
    constexpr bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }

    constexpr bool operator==(const Rect& other) const = default;
};

}  // namespace engine
