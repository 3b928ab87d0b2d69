/*
 * Exercises analytics reporting to a file and through the process-wide current reporter. Reports
 * land in analytics.jsonl, one JSON object per line, and the tests parse that file back, so key
 * order and spacing play no part in the comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/AnalyticsReporter.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileAnalyticsReporter.h"
#include "engine/services/RecordingAnalyticsReporter.h"

namespace {

using engine::AnalyticsReporter;
using engine::DataDirectory;
using engine::FileAnalyticsReporter;
using engine::LogLevel;
using engine::RecordingAnalyticsReporter;
using nlohmann::json;

std::vector<json> ReadLines(const TempFolder& temp) {
    std::istringstream text(temp.Read("analytics.jsonl"));
    std::vector<json> lines;
    // A blank or torn line makes parse throw, which fails the test instead of being skipped.
    for (std::string line; std::getline(text, line);) lines.push_back(json::parse(line));
    return lines;
}

TEST(AnalyticsReporterTest, FileReporterAppendsOneLinePerReport) {
    TempFolder temp;
    temp.Write("analytics.jsonl", "{\"event\":\"earlier\"}\n");
    FileAnalyticsReporter reporter{DataDirectory(temp.Path())};
    // No clock is set yet, so the expected line has no "t".
    reporter.Report("level_start", {{"level", 3}, {"skin", "red"}});
    double clock = 1.25;
    reporter.SetClock([&clock] { return clock; });
    // The reporter's own event and clock win over fields of the same name: "overridden" and 99 are
    // dropped, and score passes through.
    reporter.Report("level_end", {{"event", "overridden"}, {"t", 99}, {"score", 12}});
    // An array has no keys to merge into the line, so it is stored whole under "fields".
    reporter.Report("odd", json::array({1, 2}));
    reporter.Report("plain");
    // The bytes ff and fe never occur in UTF-8; each comes back as the replacement character, EF
    // BF BD.
    reporter.Report("bad\xff", {{"name", "x\xfe"}});

    const std::vector<json> expected = {
        {{"event", "earlier"}},
        {{"event", "level_start"}, {"level", 3}, {"skin", "red"}},
        {{"event", "level_end"}, {"t", 1.25}, {"score", 12}},
        {{"event", "odd"}, {"t", 1.25}, {"fields", {1, 2}}},
        {{"event", "plain"}, {"t", 1.25}},
        {{"event", "bad\xEF\xBF\xBD"}, {"t", 1.25}, {"name", "x\xEF\xBF\xBD"}},
    };
    EXPECT_EQ(ReadLines(temp), expected);
}

TEST(AnalyticsReporterTest, WriteFailureIsLoggedOnceAndNeverThrown) {
    TempFolder temp;
    temp.Write("blocker", "a file where the data folder should be");
    FileAnalyticsReporter reporter{DataDirectory(temp.Path() / "blocker" / "data")};
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(reporter.Report("tick", {{"i", i}}));
    reporter.SetClock([]() -> double { throw std::runtime_error("clock broke"); });
    EXPECT_NO_THROW(reporter.Report("tick"));
    // Counted after all four reports, so neither the repeats nor the throwing clock may add a
    // second error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(AnalyticsReporterTest, CurrentDefaultsToTheDataDirectoryFile) {
    TempFolder temp;
    const DataDirectory previous = DataDirectory::Current();
    DataDirectory::SetCurrent(DataDirectory(temp.Path()));

    AnalyticsReporter::Current().Report("default", {{"n", 1}});
    auto recording = std::make_shared<RecordingAnalyticsReporter>();
    AnalyticsReporter::SetCurrent(recording);
    AnalyticsReporter::Current().Report("recorded", {{"n", 2}});
    AnalyticsReporter::Current().Report("recorded-too");
    // Null brings back the file reporter, which goes on in the same file; the two recorded events
    // never reach it.
    AnalyticsReporter::SetCurrent(nullptr);
    AnalyticsReporter::Current().Report("default-again");

    // An ASSERT, because the indexing below needs both entries to exist.
    ASSERT_EQ(recording->Entries().size(), 2u);
    EXPECT_EQ(recording->Entries()[0].Event, "recorded");
    EXPECT_EQ(recording->Entries()[0].Fields, json({{"n", 2}}));
    EXPECT_EQ(recording->Entries()[1].Event, "recorded-too");
    const std::vector<json> expected = {{{"event", "default"}, {"n", 1}},
                                        {{"event", "default-again"}}};
    EXPECT_EQ(ReadLines(temp), expected);
    DataDirectory::SetCurrent(previous);
}

}  // namespace
