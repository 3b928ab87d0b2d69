/*
 * Holds a color as four floats and blends two colors channel by channel; the constructor stores
 * components as given, without clamping them to 0..1.
 */
#pragma once

namespace engine {

/// A color of four 32-bit floats in 0..1.
struct Rgba {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Rgba White() { return {1, 1, 1, 1}; }
    static constexpr Rgba Black() { return {0, 0, 0, 1}; }
    static constexpr Rgba Clear() { return {0, 0, 0, 0}; }

    constexpr bool operator==(const Rgba& other) const = default;

    /// Linear interpolation with the factor clamped to 0..1.
    static constexpr Rgba Lerp(Rgba from, Rgba to, float t) {
        // A NaN factor fails both tests and reaches every channel; -0.5 becomes 0 and 1.5 becomes
        // 1.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
};

}  // namespace engine
