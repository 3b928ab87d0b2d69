/*
 * Checks the score itself, the label that the UI manager keeps in step with it, and the signals
 * raised on the way. The fixture loads a scene with all the parts, steps once for set-up and
 * clears the trace, so each test sees only the signals it causes. Label checks follow the calls
 * without another step, because the refresh happens within the call.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Text.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/ScoreManager.h"
#include "support/TestWorld.h"

using game::ScoreManager;
using testing_support::TestWorld;

namespace {

// The label starts as "label", so reading "0" later shows that set-up wrote the score into it.
constexpr const char* kScene = R"({"objects": [
  {"id": "gm", "components": [{"type": "GameManager", "EndTime": 0}]},
  {"id": "score", "components": [{"type": "ScoreManager"}]},
  {"id": "ui", "components": [{"type": "UIManager", "ScoreText": {"ref": "label", "component": "Text"}}]},
  {"id": "label", "components": [{"type": "Text", "Value": "label"}]} ]})";

class ScoreManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kScene);
        world.Step();
        world.ClearTrace();
    }
    // Trace entries carry the type name in front, so callers pass just the signal's own name, such
    // as "OnScoreChanged".
    int Count(const std::string& signal) {
        return static_cast<int>(world.TimesOf("ScoreManager." + signal).size());
    }
    std::string Label() { return world.Get<engine::Text>("label").Value; }
    ScoreManager& Score() { return world.Get<ScoreManager>("score"); }
    TestWorld world;
};

TEST_F(ScoreManagerTest, StartsAtZeroAndTheLabelShowsIt) {
    EXPECT_EQ(Score().Score, 0);
    EXPECT_EQ(Label(), "0");
}

TEST_F(ScoreManagerTest, IncreasesRaiseChangedThenIncreasedAndTheLabelFollows) {
    Score().IncreaseScore(5);
    EXPECT_EQ(Label(), "5");
    Score().IncreaseScore(10);
    EXPECT_EQ(Score().Score, 15);
    EXPECT_EQ(Label(), "15");
    EXPECT_EQ(world.TraceNames(),
              (std::vector<std::string>{"ScoreManager.OnScoreChanged", "ScoreManager.OnScoreIncreased",
                                        "ScoreManager.OnScoreChanged", "ScoreManager.OnScoreIncreased"}));
}

TEST_F(ScoreManagerTest, SetAndResetRaiseChangedOnly) {
    Score().ResetScore();  // already 0: still raised
    Score().SetScore(7);
    EXPECT_EQ(Label(), "7");
    EXPECT_EQ(Count("OnScoreChanged"), 2);
    EXPECT_EQ(Count("OnScoreIncreased"), 0);
    // A negative increase is accepted and not clamped at zero: 7 - 12 gives -5.
    Score().IncreaseScore(-12);
    EXPECT_EQ(Label(), "-5");
}

TEST_F(ScoreManagerTest, WritingScoreDirectlyRaisesNothingAndTheEndRefreshesTheLabel) {
    // Score is a plain field, so writing it bypasses the signals and leaves the label at "0" until
    // the end of the run refreshes it.
    Score().Score = 42;
    EXPECT_TRUE(world.TraceNames().empty());
    EXPECT_EQ(Label(), "0");
    world.Get<game::GameManager>("gm").EndGameInvoker();
    EXPECT_EQ(Label(), "42");
}

TEST_F(ScoreManagerTest, TheSumWrapsAsTwosComplement) {
    // INT_MAX + 1 must give INT_MIN, and INT_MIN + INT_MIN, which is -2^32, must give 0. Signed
    // overflow is undefined in C++, so the manager cannot rely on a plain int addition here.
    Score().SetScore(INT_MAX);
    Score().IncreaseScore(1);
    EXPECT_EQ(Score().Score, INT_MIN);
    Score().IncreaseScore(INT_MIN);
    EXPECT_EQ(Score().Score, 0);
}

TEST(ScoreManagerSetUpTest, WithoutAUIManagerTheScoreStillCounts) {
    TestWorld world;
    world.Load(R"({"objects": [{"id": "score", "components": [{"type": "ScoreManager"}]}]})");
    world.Step();
    ScoreManager& score = world.Get<ScoreManager>("score");
    // With no UI manager there is no label to refresh, and the count must not depend on one.
    score.IncreaseScore(3);
    EXPECT_EQ(score.Score, 3);
}

}  // namespace
