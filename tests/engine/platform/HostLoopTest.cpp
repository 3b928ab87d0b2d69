/*
 * Runs HostLoop on a test world with a host that logs the engine's frame count at each hook, then
 * checks the frame lengths it derives from elapsed real time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"
#include "support/TestWorld.h"

namespace {

using engine::HostLoop;

/// Notes what the engine's clock says at each hook.
class RecordingHost : public engine::FrameHost {
public:
    void BeginFrame(engine::Engine& engine, float frameSeconds) override {
        events.push_back("begin " + std::to_string(engine.GetTime().frameCount));
        lengths.push_back(frameSeconds);
    }
    void PresentFrame(engine::Engine& engine) override {
        events.push_back("present " + std::to_string(engine.GetTime().frameCount));
    }
    std::vector<std::string> events;
    std::vector<float> lengths;
};

// The count rises between the two hooks, which shows that the engine's frame ran there: begin sees
// 0, present sees 1. The elapsed time of 0 falls back to 1/60, so the clock ends at 0.02 +
// 0.016667 = 0.036667.
TEST(HostLoopTest, EachFrameIsBeginThenTheEngineFrameThenPresent) {
    testing_support::TestWorld world;
    RecordingHost host;
    HostLoop loop(world.Engine(), host);
    loop.Frame(0.02f);
    loop.RealTimeFrame(0.0);
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"begin 0", "present 1", "begin 1", "present 2"}));
    EXPECT_EQ(host.lengths, (std::vector<float>{0.02f, 1.0f / 60.0f}));
    EXPECT_NEAR(world.Now(), 0.02 + 1.0 / 60.0, 1e-6);
}

TEST(HostLoopTest, RealTimeFrameLengthsAreBoundedAndNeverUnknown) {
    const float first = 1.0f / HostLoop::kDefaultFramesPerSecond;
    // Infinity takes the default length, not the longest one. Usable times pass through unchanged,
    // as 0.016 does, until the cap cuts off 0.1 and 5.0 alike.
    const std::pair<double, float> cases[] = {
        {0.0, first},
        {-1.0, first},
        {std::numeric_limits<double>::quiet_NaN(), first},
        {std::numeric_limits<double>::infinity(), first},
        {0.016, 0.016f},
        {0.1, HostLoop::kLongestFrameSeconds},
        {5.0, HostLoop::kLongestFrameSeconds},
    };
    for (const auto& [elapsed, expected] : cases) {
        SCOPED_TRACE(elapsed);
        EXPECT_FLOAT_EQ(HostLoop::RealTimeFrameSeconds(elapsed), expected);
    }
}

}  // namespace
