#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Quat.h"

namespace {

using engine::Quat;
using engine::Vec3;

/// Largest component difference, q and -q being the same rotation.
float Difference(Quat a, Quat b) {
    float sign = Quat::Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return std::fmax(std::fmax(std::fabs(a.x - sign * b.x), std::fabs(a.y - sign * b.y)),
                     std::fmax(std::fabs(a.z - sign * b.z), std::fabs(a.w - sign * b.w)));
}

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
        EXPECT_LT(Difference(Quat::Euler(angles), Quat::Euler(x, 0.001f, 30)), 2e-6f);
    }
}

TEST(QuatFinite, NonFiniteComponentsAreNotFinite) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(Quat::Identity().IsFinite());
    EXPECT_FALSE(Quat(0, kNan, 0, 1).IsFinite());
    EXPECT_FALSE(Quat(0, 0, 0, kInf).IsFinite());
    EXPECT_TRUE(Vec3(1, 2, 3).IsFinite());
    EXPECT_FALSE(Vec3(1, -kInf, 3).IsFinite());
    EXPECT_FALSE(Vec3(kNan, 0, 0).IsFinite());
}

}  // namespace
