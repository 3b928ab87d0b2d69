/*
 * Checks the Support helpers for range tests, vector matching, axis access, angles, ratios and
 * name clean-up. Most tests run a table: a loop feeds each row to the helper and compares the
 * result with the row's expected value, while SCOPED_TRACE adds the row's inputs to a failing
 * check's message. Many rows sit on an edge or just past it, so they fix whether a bound is
 * inclusive and which of two rules goes first. Floats are mostly compared without tolerance, so a
 * rearranged formula that rounds differently can fail. The tests share no mutable state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/support/Support.h"

namespace game {
namespace {

// NaN compares unequal even to itself, so a row that expects two NaN points to match would fail
// under a plain == comparison.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// For failure traces. std::to_string prints six decimals, so 1.0001f can be told from 1, but 1e-7f
// shows as 0.000000.
std::string Text(Vec3 v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
}

// The band reaches offset to either side, both ends included: 5 and 7 are 2 apart and pass with
// offset 2, while 7.001 is too far. With offset 0 only an equal number passes.
TEST(SupportTest, NumberBandIsInclusive) {
    struct Case {
        float number, checking, offset;
        bool between;
    };
    // clang-format off
    const Case cases[] = {
        {5, 7, 2, true},  // on the upper edge
        {5, 3, 2, true},  // on the lower edge
        {5, 7.001f, 2, false},
        {5, 2.999f, 2, false},
        {5, 5, 0, true},
        {5, 5.0001f, 0, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.number << " " << c.checking << " " << c.offset);
        EXPECT_EQ(Support::IsNumberBetweenGivenNumberOffset(c.number, c.checking, c.offset),
                  c.between);
    }
}

// The two helpers must agree on what is outside: one reports it, the other returns the bound that
// was crossed, or the value itself when inside. With min 3 and max 2, 2.5 breaks both rules and
// yields 2, while 1 is only below min and yields 3.
TEST(SupportTest, BoundTestsAreStrictAndMaxComesFirst) {
    struct Case {
        float value, min, max;
        bool outOfBound;
        float clamped;
    };
    // clang-format off
    const Case cases[] = {
        {2, 0, 2, false, 2},  // equal to a bound is inside
        {0, 0, 2, false, 0},
        {1, 0, 2, false, 1},
        {5, 0, 2, true, 2},
        {2.0001f, 0, 2, true, 2},
        {-1, 0, 2, true, 0},
        {2.5f, 3, 2, true, 2},  // min above max: above max wins
        {1, 3, 2, true, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        EXPECT_EQ(Support::IsMinMaxIfOutOfBound(c.value, c.min, c.max), c.outOfBound);
        EXPECT_EQ(Support::GetMinMaxIfOutOfBound(c.value, c.min, c.max), c.clamped);
    }
}

// Each tested coordinate must lie within its offset. With y at 1 and a checked y of 2.5 the gap is
// 1.5, so offsetZ 1 rejects it although offsetX is 5, and offsetZ 2 accepts it.
TEST(SupportTest, VectorMatchUsesTheZOffsetForY) {
    struct Case {
        Vec3 checking;
        float offsetX, offsetZ;
        bool dontCheckY, matches;
    };
    const Vec3 matching{0, 1, 2};
    const Case cases[] = {
        // OffsetZ 0 accepts only an exact y and z, whatever OffsetX.
        {{5, 1, 2}, 10, 0, false, true},
        {{5, 1.0001f, 2}, 10, 0, false, false},
        {{5, 1, 2.0001f}, 10, 0, false, false},
        {{5, 9, 2}, 10, 0, true, true},
        // y is tested against OffsetZ.
        {{0, 2.5f, 2}, 5, 1, false, false},
        {{0, 2.5f, 2}, 5, 2, false, true},
        // Inclusive edges on x and z.
        {{-3, 1, 3}, 3, 1, false, true},
        {{-3.001f, 1, 3}, 3, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << Text(c.checking) << " " << c.offsetX << " " << c.offsetZ);
        EXPECT_EQ(Support::IsVectorMatchesWithPosition(matching, c.checking, c.offsetX, c.offsetZ,
                                                       c.dontCheckY),
                  c.matches);
        if (c.offsetX == c.offsetZ) {
            EXPECT_EQ(Support::IsVectorMatchesWithPositionSingleOffset(matching, c.checking,
                                                                       c.offsetX, c.dontCheckY),
                      c.matches);
        }
    }
    // One offset serves all three axes here: the first point is exactly 1 away on each. The second
    // is 1.5 away in z, which fails even with the y test off.
    EXPECT_TRUE(Support::IsVectorMatchesWithPositionSingleOffset(matching, {1, 0, 3}, 1, false));
    EXPECT_FALSE(Support::IsVectorMatchesWithPositionSingleOffset(matching, {1, 0, 3.5f}, 1, true));
}

// Each offset belongs to its own axis: {2, 0} is 1 away in x and 2 away in y, just inside offsets
// 1 and 2.
TEST(SupportTest, XYMatchIgnoresZ) {
    struct Case {
        Vec3 checking;
        float offsetX, offsetY;
        bool matches;
    };
    const Vec3 matching{1, 2, 3};
    // clang-format off
    const Case cases[] = {
        {{1, 2, 1000}, 0, 0, true},
        {{2, 0, 3}, 1, 2, true},  // both on the edge
        {{2.001f, 2, 3}, 1, 2, false},
        {{1, 4.001f, 3}, 1, 2, false},
        {{0, 3, -50}, 1, 1, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.checking));
        EXPECT_EQ(
            Support::IsVectorMatchesWithPositionXY(matching, c.checking, c.offsetX, c.offsetY),
            c.matches);
        // Leaving out the last argument must act like the same offset on both axes, so rows with
        // equal offsets reuse their expected value.
        if (c.offsetX == c.offsetY) {
            EXPECT_EQ(Support::IsVectorMatchesWithPositionXY(matching, c.checking, c.offsetX),
                      c.matches);
        }
    }
}

// The allowed gap is offset times scaling: 0.5 * 2 gives 1, so ui z 3 still matches y 2, but ui x
// 2.5 does not match x 1. In the last row the gap grows to 2, which just admits ui z 0.
TEST(SupportTest, UIMatchComparesUIZWithMatchingY) {
    struct Case {
        Vec3 ui;
        float offset, scaling;
        bool matches;
    };
    const Vec3 matching{1, 2, 0};
    const Case cases[] = {
        {{1, 100, 2}, 0, 5, true},   // ui y is ignored
        {{2, 0, 3}, 0.5f, 2, true},  // half band 1, both on the edge
        {{2.5f, 0, 2}, 0.5f, 2, false},
        {{1, 2, 0}, 0.5f, 2, false},  // y equal but z is what counts
        {{1, 2, 0}, 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.ui));
        EXPECT_EQ(Support::IsUIVectorMatchesWithPosition(matching, c.ui, c.offset, c.scaling),
                  c.matches);
    }
}

// y is ignored and there is no tolerance: 0.0001 apart is already different. Zeros of either sign
// are equal and NaN matches NaN, but NaN does not match a number.
TEST(SupportTest, SamePointComparesXAndZExactly) {
    struct Case {
        Vec3 a, b;
        bool same;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 9, 3}, true},
        {{-0.0f, 0, 0}, {0, 0, -0.0f}, true},
        {{kNaN, 0, kNaN}, {kNaN, 5, kNaN}, true},
        {{kNaN, 0, 0}, {1, 0, 0}, false},
        {{1, 2, 3}, {1, 2, 3.0001f}, false},
        {{1, 2, 3}, {1.0001f, 2, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.a) + " vs " + Text(c.b));
        EXPECT_EQ(Support::AreVectorsAtTheSamePoint(c.a, c.b), c.same);
    }
}

// A direction has length 1 whatever the distance, so 5 units along z give (0, 0, 1). Points about
// 0.000005 apart give the zero vector, which callers must be ready for. The dot product is 1 * 3 -
// 2 * 4 = -5.
TEST(SupportTest, VectorArithmetic) {
    EXPECT_EQ(Support::GetMovementDirectionForPoints({1, 1, 1}, {1, 1, 6}), Vec3(0, 0, 1));
    EXPECT_EQ(Support::GetMovementDirectionForPoints({1, 1, 1}, {1, 1, 1.000005f}), Vec3::Zero());
    EXPECT_EQ(Support::GetDistanceBetweenTwoVectors({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(Support::MultiplyVectorsEachComponent({1, -2, 3}, {4, 5, -6}), Vec3(4, -10, -18));
    EXPECT_EQ(Support::DotProductOfTwoVectors({1, -2}, {3, 4}), -5.0f);
}

// One setter writes a given number, the other copies the same axis from a second vector: for Y,
// {1, 2, 3} becomes {1, 0, 3} or {1, 8, 3}.
TEST(SupportTest, AxisAccessFallsBackForUnknownAxes) {
    const auto unknown = static_cast<Enums::Axises>(7);
    const Vec3 v{1, 2, 3};
    const Vec3 source{7, 8, 9};
    struct Case {
        Enums::Axises axis;
        float read;
        Vec3 setToZero, takenFromSource;
    };
    const Case cases[] = {
        {Enums::Axises::X, 1, {0, 2, 3}, {7, 2, 3}},
        {Enums::Axises::Y, 2, {1, 0, 3}, {1, 8, 3}},
        {Enums::Axises::Z, 3, {1, 2, 0}, {1, 2, 9}},
        {unknown, 1, {1, 2, 3}, {1, 2, 3}},  // reads x, writes nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        EXPECT_EQ(Support::GetVectorAxis(v, c.axis), c.read);
        EXPECT_EQ(Support::SetVectorsSingleAxis(v, c.axis, 0.0f), c.setToZero);
        EXPECT_EQ(Support::SetVectorsSingleAxis(v, source, c.axis), c.takenFromSource);
    }
}

TEST(SupportTest, VectorLimitTakesMaxFirst) {
    // x inside, y below min, z above max; then a min above the max: max wins.
    EXPECT_EQ(Support::SetVectorInLimit({1, -5, 9}, {0, 0, 0}, {2, 2, 2}), Vec3(1, 0, 2));
    EXPECT_EQ(Support::SetVectorInLimit({2.5f, 0, 0}, {3, 0, 0}, {2, 0, 0}), Vec3(2, 0, 0));
}

// The shift is twice the limit: 180.5 - 360 = -179.5, but 91 - 180 = -89. An angle equal to the
// limit stays. R180 does not touch angles far below it, so -500 comes back unchanged, as does any
// angle in the rows with None or an unknown limit.
TEST(SupportTest, AngleWrapsOnceWithStrictBounds) {
    using L = Enums::EulerLimits;
    struct Case {
        float angle;
        L limit;
        float wrapped;
    };
    const Case cases[] = {
        {180, L::R180, 180},  {180.5f, L::R180, -179.5f}, {540, L::R180, 180},
        {90, L::R90, 90},     {91, L::R90, -89},          {-180, L::L180, -180},
        {-181, L::L180, 179}, {-90, L::L90, -90},         {-91, L::L90, 89},
        {500, L::None, 500},  {-500, L::R180, -500},      {500, static_cast<L>(9), 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " limit " << static_cast<int>(c.limit));
        EXPECT_EQ(Support::GetAngle(c.angle, c.limit), c.wrapped);
    }
}

// The factor used by the conversion is the float just below the constant, about 0.0000038 less.
// The checks are exact, so using one in place of the other fails here.
TEST(SupportTest, DegreeConstantsAreOneFloatApart) {
    EXPECT_EQ(Support::OneRadiansDegreeAmount, static_cast<float>(180.0 / 3.14159265358979323846));
    EXPECT_EQ(Support::ConvertRadiansToDegrees(1.0f),
              std::nextafter(Support::OneRadiansDegreeAmount, 0.0f));
    EXPECT_EQ(Support::ConvertRadiansToDegrees(1.0f), 57.295776f);
}

// The result has no sign and does not depend on length: {2, 0} and {-1, 0} give 180.
TEST(SupportTest, AngleBetweenVectors) {
    struct Case {
        Vec2 a, b;
        float degrees;
    };
    const Case cases[] = {
        {{1, 0}, {0, 3}, 90},
        {{2, 0}, {-1, 0}, 180},
        {{1, 1}, {1, 0}, 45},
        // Rounding puts this cosine at 1.0000001; unclamped the angle would be NaN.
        {{0.1f, 0.4f}, {0.1f, 0.4f}, 0},
        {{0.1f, 0.4f}, {-0.1f, -0.4f}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y);
        EXPECT_NEAR(Support::GetAngleBetweenTwoVectors(c.a, c.b), c.degrees, 1e-4f);
    }
}

// The angle takes the sign of y, flipped when x is negative, and is held to 60 either way. So {1,
// -1} gives about -45 and {-1, -1} about 45.
TEST(SupportTest, ZRotationFromDirectionIsSignedAndCapped) {
    struct Case {
        Vec3 direction;
        float degrees;
    };
    const Case cases[] = {
        {{0, 1, 0}, 60},    // 90 degrees, capped
        {{0, -1, 0}, -60},  // x counts as non-negative
        {{0, 0, 1}, 60},    // no x at all: 90, capped
        {{1, 0, 0}, 0},
        {{-1, 0, 0}, 0},
        {{1, -1, 0}, -44.999996f},
        {{-1, -1, 0}, 44.999996f},
        {{-1, 1, 0}, -44.999996f},
        {{3, 3, 0}, 44.999996f},
        // Too short to normalize, still the direction's own angle.
        {{1e-6f, 0, 0}, 0},
        {{-1e-7f, 1e-7f, 0}, -44.999996f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.direction));
        std::optional<float> degrees = Support::GetZRotationFromDirection(c.direction);
        ASSERT_TRUE(degrees.has_value());
        EXPECT_EQ(*degrees, c.degrees);
    }
    // A zero direction has no angle, so the result is empty rather than 0, which is a real answer
    // for {1, 0, 0}. Negative zeros count as zero.
    EXPECT_FALSE(Support::GetZRotationFromDirection({0, 0, 0}).has_value());
    EXPECT_FALSE(Support::GetZRotationFromDirection({-0.0f, 0, -0.0f}).has_value());
}

// A total of zero or less gives 0 instead of a division.
TEST(SupportTest, RatioIsClampedAndZeroForNoTotal) {
    struct Case {
        float val, total, ratio;
    };
    const Case cases[] = {
        {5, 0, 0}, {5, -2, 0}, {15, 10, 1}, {-3, 10, 0}, {2.5f, 10, 0.25f}, {10, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.val << " / " << c.total);
        EXPECT_EQ(Support::GetRatio(c.val, c.total), c.ratio);
    }
    EXPECT_EQ(Support::GetPercentageOfRatio(0.25f), 25.0f);
}

// Capitals, spaces and brackets go before the clone mark is searched for, so CL(O)NE ends up
// empty. The mark is removed inside a word too: Cyclone becomes cy. Cutting it out of cclonelone
// joins a new mark, which stays.
TEST(SupportTest, ClearCloneTextCleansInOrderInOnePass) {
    struct Case {
        const char* name;
        const char* cleaned;
    };
    const Case cases[] = {
        {"Coin (Clone)", "coin"},
        {"Coin(Clone)", "coin"},
        {"Coin (Clone) (Clone)", "coin"},
        {"Red Car", "redcar"},
        {"Cyclone", "cy"},
        {"C lone", ""},           // spaces go before the clone mark
        {"cclonelone", "clone"},  // one pass only
        {"CL(O)NE", ""},
        {"", ""},
        {"Wheel_02", "wheel_02"},
        {"\xC3\x89toile", "\xC3\x89toile"},  // non-ASCII letters are left as they are
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Support::ClearCloneText(c.name), c.cleaned);
    }
}

}  // namespace
}  // namespace game
