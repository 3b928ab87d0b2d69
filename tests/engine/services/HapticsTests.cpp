/*
 * Checks the process-wide haptics object: a DesktopHaptics by default, replaced by whatever is
 * set, and given up again on null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/services/DesktopHaptics.h"
#include "engine/services/Haptics.h"

namespace {

using engine::DesktopHaptics;
using engine::Haptics;

TEST(HapticsTest, DefaultCountsCancelsAndSetterSwapsIt) {
    auto* fallback = dynamic_cast<DesktopHaptics*>(&Haptics::Current());
    ASSERT_NE(fallback, nullptr);
    // Taken as a baseline, since the shared default may have counted cancels before this test.
    int before = fallback->CancelCount();
    Haptics::Current().Cancel();
    EXPECT_EQ(fallback->CancelCount(), before + 1);

    auto installed = std::make_shared<DesktopHaptics>();
    Haptics::SetCurrent(installed);
    Haptics::Current().Cancel();
    Haptics::Current().Cancel();
    EXPECT_EQ(installed->CancelCount(), 2);

    Haptics::SetCurrent(nullptr);
    EXPECT_NE(&Haptics::Current(), installed.get());
    EXPECT_EQ(installed->CancelCount(), 2);
}

}  // namespace
