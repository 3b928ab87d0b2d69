#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Random.h"
#include "game/support/Support.h"

namespace game {
namespace {

constexpr std::uint64_t kSeed = 20240611;

// The shared generator is process-wide: every test starts it from the same seed and compares
// with a private generator started the same way.
class SupportRandomTest : public testing::Test {
protected:
    void SetUp() override { engine::Random::Shared().Seed(kSeed); }
    engine::Random expected_{kSeed};
};

TEST_F(SupportRandomTest, RandomVectorDrawsXThenYThenZWithinBounds) {
    const Vec3 min{-1, 10, 100};
    const Vec3 max{1, 20, 100};  // z range is one point: both ends count
    for (int i = 0; i < 50; ++i) {
        Vec3 v = Support::GetRandomVector(min, max);
        EXPECT_EQ(v.x, expected_.Range(min.x, max.x));
        EXPECT_EQ(v.y, expected_.Range(min.y, max.y));
        EXPECT_EQ(v.z, expected_.Range(min.z, max.z));
        EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= 10 && v.y <= 20 && v.z == 100);
    }
}

TEST_F(SupportRandomTest, RandomElementOfEmptyListDrawsNothing) {
    EXPECT_FALSE(Support::GetRandomElement(std::vector<int>{}).has_value());
    EXPECT_EQ(engine::Random::Shared().NextBits(), expected_.NextBits());
}

TEST_F(SupportRandomTest, RandomElementUsesOneIndexDraw) {
    const std::vector<std::string> names{"a", "b", "c", "d", "e"};
    for (int i = 0; i < 20; ++i) {
        std::optional<std::string> picked = Support::GetRandomElement(names);
        ASSERT_TRUE(picked.has_value());
        EXPECT_EQ(*picked, names[static_cast<std::size_t>(expected_.Range(0, 5))]);
    }
    EXPECT_EQ(engine::Random::Shared().NextBits(), expected_.NextBits());
}

}  // namespace
}  // namespace game
