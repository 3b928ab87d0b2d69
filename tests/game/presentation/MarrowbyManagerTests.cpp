/*
 * Checks which analytics events a run sends and what they contain. The fixture installs a
 * recording reporter and a scratch data folder, and PlayRun takes a loaded level from start to end
 * so that each test only has to inspect the result. One test swaps in the file reporter to read
 * the written lines back from disk. The reporter is shared state outside the world, so it is set
 * before each test and cleared after it.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AnalyticsReporter.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/FileAnalyticsReporter.h"
#include "engine/services/RecordingAnalyticsReporter.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/ScoreManager.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

/// A level "3" with the managers the reports read and an analytics manager set by `settings`.
std::string Level(const std::string& settings) {
    // `settings` lands inside the MarrowbyManager object right after its type, so it must be empty
    // or begin with a comma.
    return R"({"format": 1, "objects": [{"id": "gm", "components": [
        {"type": "GameManager", "EndTime": 1},
        {"type": "LevelManager", "CurrentScene": 3, "NextScene": 1},
        {"type": "ScoreManager"},
        {"type": "MarrowbyManager")" + settings + "}]}]}";
}

/// Points the data folder and the reporter at a scratch folder for one test.
struct AnalyticsFixture : ::testing::Test {
    // The members declared below are initialised before this body runs, so `recorder` already
    // exists when it is installed. mkdtemp writes the final name into its argument, which is why
    // the pattern is a local array and not a literal.
    AnalyticsFixture() {
        char pattern[] = "/tmp/ostrevant-analytics-XXXXXX";
        folder = mkdtemp(pattern);
        engine::DataDirectory::SetCurrent(engine::DataDirectory(folder));
        engine::AnalyticsReporter::SetCurrent(recorder);
    }
    ~AnalyticsFixture() override {
        engine::AnalyticsReporter::SetCurrent(nullptr);
        std::filesystem::remove_all(folder);
    }

    /// Starts the run, scores `before`, asks for the end, scores `during` the end wait, ends.
    void PlayRun(int before, int during, bool win) {
        auto& manager = world.Get<game::GameManager>("gm");
        auto& score = world.Get<game::ScoreManager>("gm");
        world.Step();
        manager.StartGameInvoker();
        world.Step();
        score.IncreaseScore(before);
        manager.SetIsGameWon(win);
        manager.EndGameInvoker();
        // EndTime is 1 second, so half a second lands inside the end wait. The further second
        // below brings the total to 1.5 and completes the end.
        world.RunFor(0.5f);
        score.IncreaseScore(during);  // coins taken during the end wait count
        world.RunFor(1.0f);
    }

    std::filesystem::path folder;
    std::shared_ptr<engine::RecordingAnalyticsReporter> recorder =
        std::make_shared<engine::RecordingAnalyticsReporter>();
    TestWorld world{0.1f};
};

TEST_F(AnalyticsFixture, ALostRunWritesTheStartAndTheFinishLines) {
    // Replaces the fixture's recorder for this test, so the events go to analytics.jsonl in the
    // scratch folder, one JSON object per line.
    engine::AnalyticsReporter::SetCurrent(std::make_shared<engine::FileAnalyticsReporter>());
    world.Load(Level(R"(, "LevelPrefix": "Level_", "Activate": true)"), "3");
    PlayRun(10, 2, false);
    std::ifstream file(folder / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (nlohmann::json{{"event", "GameStarted"}, {"level", "Level_3"}}));
    // The score is 10 before the end request plus 2 during the wait. The level is the bare "3"
    // here, while the start event carries the prefix.
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "GameFinished"},
                                        {"levelComplete", false},
                                        {"score", 12.0},
                                        {"level", "3"}}));
    // The comparison above treats 12 and 12.0 as equal, so the stored number type needs its own
    // check.
    EXPECT_TRUE(lines[1]["score"].is_number_float());
}

TEST_F(AnalyticsFixture, AWinReportsTheBareNumberAndAnAbsentPrefixCountsAsEmpty) {
    world.Load(Level(R"(, "Activate": true)"), "3");
    PlayRun(5, 0, true);
    ASSERT_EQ(recorder->Entries().size(), 2u);
    EXPECT_EQ(recorder->Entries()[0].Fields["level"], "3");
    EXPECT_EQ(recorder->Entries()[1].Event, "GameFinished");
    EXPECT_EQ(recorder->Entries()[1].Fields["levelComplete"], true);
    EXPECT_EQ(recorder->Entries()[1].Fields["score"], 5.0);
    // A second end raises the finish once more.
    world.Get<game::GameManager>("gm").EndGameInvoker();
    // Again outlasts the 1 second end wait, so the third entry is the repeated finish.
    world.RunFor(1.5f);
    EXPECT_EQ(recorder->Entries().size(), 3u);
}

TEST_F(AnalyticsFixture, SwitchedOffOrMissingItSendsNothingAndTheRunGoesOn) {
    // Without "Activate" in its settings the manager is present but sends nothing.
    world.Load(Level(""), "3");
    PlayRun(1, 0, true);
    EXPECT_TRUE(recorder->Entries().empty());
    world.Load(R"({"format": 1, "objects": [{"id": "gm", "components": [
        {"type": "GameManager", "EndTime": 1}, {"type": "ScoreManager"}]}]})");
    // The second scene has no analytics manager at all; the run must still reach its end.
    PlayRun(1, 0, true);
    EXPECT_TRUE(recorder->Entries().empty());
    EXPECT_TRUE(world.Get<game::GameManager>("gm").IsGameEnded);
}

}  // namespace
