#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/services/Random.h"

namespace {

using engine::Random;

// mt19937_64 is fixed by the standard, so these seeds always give a first draw whose top 24 bits
// are all ones (unit value 1) or all zeros (unit value 0).
constexpr std::uint64_t kSeedFirstDrawTop = 3138459;
constexpr std::uint64_t kSeedFirstDrawBottom = 5322908;

struct FloatRange {
    float Min;
    float Max;
};

// Ranges where a naive min + (max - min) * unit overshoots max or falls short of it.
const FloatRange kRanges[] = {{0.7f, 1.9f}, {-5.1f, -0.3f}, {0.1f, 0.3f}, {-1.3f, 2.7f},
                              {0.0f, 1.0f}, {-1e6f, 3.3f},  {2.5f, 2.5f}};

TEST(RandomTest, FloatRangeHitsBothEndsExactly) {
    for (const FloatRange& range : kRanges) {
        SCOPED_TRACE(testing::Message() << range.Min << " .. " << range.Max);
        EXPECT_EQ(Random(kSeedFirstDrawTop).Range(range.Min, range.Max), range.Max);
        EXPECT_EQ(Random(kSeedFirstDrawBottom).Range(range.Min, range.Max), range.Min);
        // Swapped bounds mean the same range.
        EXPECT_EQ(Random(kSeedFirstDrawTop).Range(range.Max, range.Min), range.Max);
    }
}

TEST(RandomTest, FloatRangeStaysInsideBounds) {
    Random random(11);
    for (const FloatRange& range : kRanges) {
        for (int i = 0; i < 20000; ++i) {
            float value = random.Range(range.Min, range.Max);
            ASSERT_GE(value, range.Min);
            ASSERT_LE(value, range.Max);
        }
    }
}

TEST(RandomTest, IntRangeExcludesTop) {
    Random random(5);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(random.Range(-2, 3));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));

    EXPECT_EQ(random.Range(4, 4), 4);  // empty range gives min
    EXPECT_EQ(random.Range(4, 1), 4);
    for (int i = 0; i < 1000; ++i) {
        int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
}

// Across the generator's refills of its state (every 312 draws) too.
TEST(RandomTest, DiscardLeavesTheGeneratorWhereTheDrawsWould) {
    for (std::uint64_t draws : {0, 1, 2, 311, 312, 313, 1000}) {
        SCOPED_TRACE(draws);
        Random drawn(5), skipped(5);
        drawn.Range(0.0f, 1.0f);
        skipped.Range(0.0f, 1.0f);
        for (std::uint64_t i = 0; i < draws; ++i) drawn.NextBits();
        skipped.Discard(draws);
        for (int i = 0; i < 400; ++i) ASSERT_EQ(skipped.NextBits(), drawn.NextBits()) << i;
    }
}

TEST(RandomTest, SeedingRepeatsTheSequence) {
    auto draw = [](Random& random) {
        std::vector<double> values;
        for (int i = 0; i < 16; ++i) {
            values.push_back(random.Range(0.0f, 10.0f));
            values.push_back(random.Range(0, 1000));
        }
        return values;
    };
    Random random;
    random.Seed(42);
    std::vector<double> first = draw(random);
    random.Seed(42);
    EXPECT_EQ(draw(random), first);
    random.Seed(43);
    EXPECT_NE(draw(random), first);
}

}  // namespace
