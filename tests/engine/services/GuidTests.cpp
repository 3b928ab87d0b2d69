/*
 * Checks the text layout of new GUIDs and that they are drawn from a seedable generator.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/services/Guid.h"

namespace {

using engine::Guid;
using engine::Random;

TEST(GuidTest, TextIsLowercaseVersion4) {
    // The fixed 4 is the version digit; the digit from 8 to b carries the variant bits.
    const std::regex layout(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    Random random(3);
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        std::string text = Guid::New(random).ToString();
        ASSERT_TRUE(std::regex_match(text, layout)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 500u);
}

TEST(GuidTest, SeededSharedGeneratorRepeatsGuids) {
    auto makeThree = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < 3; ++i) texts.push_back(Guid::New().ToString());
        return texts;
    };
    // New() without an argument draws from this shared generator, so the same seed replays the
    // same three GUIDs.
    Random::Shared().Seed(2024);
    std::vector<std::string> first = makeThree();
    Random::Shared().Seed(2024);
    EXPECT_EQ(makeThree(), first);
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
