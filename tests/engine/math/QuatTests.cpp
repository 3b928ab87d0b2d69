/*
 * Checks that quaternions built from Euler angles read back as the same rotation, that AngleAxis
 * and Euler give the bits of the written-out formula, and that IsFinite refuses NaN or infinity in
 * any component. The Euler tests compare rotations through Difference, which ignores the
 * quaternion's overall sign, and single angles through AngleGap, which ignores whole turns. The
 * formula tests allow no tolerance at all.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "engine/math/Quat.h"

namespace {

using engine::Quat;
using engine::Vec3;

/// Largest component difference, q and -q being the same rotation.
float Difference(Quat a, Quat b) {
    // b is flipped when the dot product is negative; otherwise w = 1 against w = -1 would count as
    // a difference of 2 instead of 0.
    float sign = Quat::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return std::fmax(std::fmax(std::fabs(a.x - sign * b.x), std::fabs(a.y - sign * b.y)),
                     std::fmax(std::fabs(a.z - sign * b.z), std::fabs(a.w - sign * b.w)));
}

// Shortest way between two angles in degrees, 0 to 180. 270.5 against -89.5 is 360 apart, which
// fmod turns into 0; 359 against 1 is 358 apart and gives 2.
float AngleGap(float a, float b) {
    float gap = std::fmod(std::fabs(a - b), 360.0f);
    return std::fmin(gap, 360.0f - gap);
}

struct EulerCase {
    Vec3 angles;
    bool readsBackTheSameAngles;  // false at a pole, where only y and z together are defined
};

TEST(QuatEuler, ReadingAnglesBackAndWritingThemIsExactUpToThePoles) {
    const EulerCase cases[] = {
        {{0, 0, 0}, true},         {{45, 100, 200}, true},    {{89.5f, 10, 30}, true},
        {{89.9f, 0, 45}, true},    {{-89.5f, 200, 30}, true}, {{270.5f, 5, 60}, true},
        {{89.99f, 10, 80}, false}, {{90, 10, 30}, false},     {{-90, 300, 15}, false},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << ", " << c.angles.y << ", " << c.angles.z);
        Quat rotation = Quat::Euler(c.angles);
        Vec3 read = rotation.EulerAngles();
        // The rotation must survive the round trip even at a pole. The single angles are compared
        // only where the case says they are defined.
        EXPECT_LT(Difference(Quat::Euler(read), rotation), 2e-6f);
        if (c.readsBackTheSameAngles) {
            EXPECT_LT(AngleGap(read.x, c.angles.x), 1e-3f);
            EXPECT_LT(AngleGap(read.y, c.angles.y), 1e-3f);
            EXPECT_LT(AngleGap(read.z, c.angles.z), 1e-3f);
        }
    }
}

TEST(QuatEuler, AddingALittleToYNextToThePoleTurnsByThatLittle) {
    for (float x : {89.5f, 89.2f, -89.5f}) {
        SCOPED_TRACE(x);
        Vec3 angles = Quat::Euler(x, 0, 30).EulerAngles();
        angles.y += 0.001f;
        // y is the leftmost factor of Euler's product, so raising it adds a turn about Up whatever
        // split of y and z was read back. A turn of 0.001 degrees shifts some component by more
        // than 4e-6, so losing it would exceed the tolerance.
        EXPECT_LT(Difference(Quat::Euler(angles), Quat::Euler(x, 0.001f, 30)), 2e-6f);
    }
}

// A zero angle skips the sine and cosine; every angle, zeros of both signs and the tiniest
// included, must give the numbers of the formula bit for bit.
TEST(QuatAngleAxis, GivesTheFormulasNumbersBitForBitAlsoForZeroAngles) {
    // Float comparison takes -0 and +0 as equal; the raw bits tell them apart.
    auto bits = [](Quat q) {
        return std::array<std::uint32_t, 4>{
            std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
            std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    auto formula = [](float degrees, Vec3 axis) {
        Vec3 unit = axis.Normalized();
        float half = degrees * (std::numbers::pi_v<float> / 180.0f) * 0.5f;
        float s = std::sin(half);
        return Quat{unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
    };
    // The denormal angles are not zero themselves, but multiplying by pi / 180 rounds them to a
    // zero of the same sign.
    const float angles[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(), 1e-30f, 2.5f, -90.0f, 180.0f};
    const Vec3 axes[] = {Vec3::Right(), Vec3::Up(), Vec3::Forward(), {-1, 0, 0}, {0.3f, -2, 5}};
    for (float angle : angles) {
        for (Vec3 axis : axes) {
            EXPECT_EQ(bits(Quat::AngleAxis(angle, axis)), bits(formula(angle, axis)))
                << angle << " about " << axis.x << " " << axis.y << " " << axis.z;
        }
        // Each angle takes its turn as x, y and z, with zeros in the other places, some of them
        // -0.
        for (Vec3 euler : {Vec3{angle, 0, 0}, Vec3{0, angle, -0.0f}, Vec3{-0.0f, 0, angle}}) {
            Quat expected = formula(euler.y, Vec3::Up()) * formula(euler.x, Vec3::Right()) *
                            formula(euler.z, Vec3::Forward());
            EXPECT_EQ(bits(Quat::Euler(euler)), bits(expected)) << angle;
        }
    }
}

TEST(QuatFinite, AnyNonFiniteComponentMakesTheWholeNotFinite) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Finite extremes (the largest, the smallest subnormal, signed zeros) and the three kinds
    // of non-finite value, each in every component with ordinary values around it.
    const std::array<float, 10> values{0.0f,
                                       -0.0f,
                                       1.0f,
                                       -2.5e-30f,
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       kNan,
                                       kInf,
                                       -kInf};
    for (float value : values) {
        // The largest float must pass, so a check that squares the components and looks at the sum
        // would overflow and fail here.
        bool finite = std::isfinite(value);
        for (int component = 0; component < 4; ++component) {
            std::array<float, 4> q{0.5f, -0.5f, 0.25f, 1.0f};
            q[component] = value;
            EXPECT_EQ(Quat(q[0], q[1], q[2], q[3]).IsFinite(), finite)
                << value << " at " << component;
            // With component 3 the value sits in w, which a Vec3 does not have.
            if (component < 3) {
                EXPECT_EQ(Vec3(q[0], q[1], q[2]).IsFinite(), finite)
                    << value << " at " << component;
            }
        }
    }
    EXPECT_FALSE(Quat(kInf, -kInf, 0, 1).IsFinite());  // inf - inf must not cancel out
    EXPECT_FALSE(Vec3(kInf, -kInf, 0).IsFinite());
}

}  // namespace
