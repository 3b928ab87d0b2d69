/*
 * Tests how log lines travel to the replaceable sink, to stderr by default, and to the run's
 * trace. The sinks are process-wide, so each test puts them back before it ends.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LogCapture.h"
#include "engine/services/Log.h"
#include "engine/services/Trace.h"

namespace {

using engine::Log;
using engine::LogLevel;

TEST(LogTest, SinkReceivesLevelsInOrder) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0], std::make_pair(LogLevel::Info, std::string("one")));
    EXPECT_EQ(capture.Lines()[1], std::make_pair(LogLevel::Warning, std::string("two")));
    EXPECT_EQ(capture.Lines()[2], std::make_pair(LogLevel::Error, std::string("three")));
}

TEST(LogTest, DefaultSinkWritesLevelTaggedLinesToStderr) {
    Log::SetSink(nullptr);  // silenced: nothing reaches stderr
    testing::internal::CaptureStderr();
    Log::Error("hidden");
    Log::ResetSink();
    Log::Warning("low fuel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] low fuel\n");
}

TEST(LogTest, SinkMayLogWhileHandlingALine) {
    std::vector<std::string> seen;
    Log::SetSink([&seen](LogLevel level, std::string_view message) {
        seen.emplace_back(message);
        // The level check ends the recursion: the nested Info line enters this sink again and logs
        // nothing more. A logger holding a plain mutex while calling the sink would hang here.
        if (level == LogLevel::Error) Log::Info("follow-up");
    });
    Log::Error("first");
    Log::ResetSink();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "follow-up"}));
}

// The run's trace gets every line of the trace's own thread, whatever the sink does with it;
// lines from other threads stay out of it (the trace is not thread-safe).
TEST(LogTest, LinesOfTheTracingThreadGoIntoTheTrace) {
    std::vector<nlohmann::json> entries;
    engine::Trace::SetSink([&entries](nlohmann::json entry) { entries.push_back(std::move(entry)); });
    // With the sink silenced, the entries below can only have come by way of the trace.
    Log::SetSink(nullptr);
    Log::Info("Captured");
    // Joined at once, so the other thread is finished before the next line is logged.
    std::thread([] { Log::Warning("from elsewhere"); }).join();
    Log::Error("broken");
    Log::ResetSink();
    // An empty function turns the trace off, so "after" is not recorded and no sink is left
    // pointing at the local entries.
    engine::Trace::SetSink({});
    Log::Info("after");
    EXPECT_EQ(entries, (std::vector<nlohmann::json>{{{"log", "Captured"}, {"level", "info"}},
                                                    {{"log", "broken"}, {"level", "error"}}}));
}

}  // namespace
