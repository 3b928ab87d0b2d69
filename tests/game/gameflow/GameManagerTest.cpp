/*
 * Checks the manager's timing and outcome rules by calling it directly: start and end requests,
 * the ending event, the distance ratio and the camera at the end of a run. Most tests get their
 * manager from Load, then move time forward only by running the world. A start or end wait of zero
 * acts inside the request itself, a longer one once the world has run that far; the ending event
 * differs, as even zero leaves its completion to the scheduler. Flags show the state reached, and
 * the trace shows how often and in what order signals were raised.
 */
#include <gtest/gtest.h>

#include "engine/camrig/VirtualCamera.h"
#include "game/camera/VistarigFollowOffsetController.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

using game::GameManager;
using testing_support::TestWorld;

namespace {

// The settings are pasted after a comma, so they must be at least one JSON member without braces,
// such as "StartTime": 2. An empty string would leave a trailing comma and break the JSON.
std::string SceneWith(const std::string& managerSettings) {
    return R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager", )" + managerSettings + R"(} ]},
      {"id": "car", "position": [0, 0, 0]},
      {"id": "finish", "position": [0, 0, 100]} ]})";
}

class GameManagerTest : public ::testing::Test {
protected:
    // Main is set in code after the first step, since the settings don't name it. The manager
    // lives in the world's scene, so the reference is good only as long as that scene is.
    GameManager& Load(const std::string& settings) {
        world.Load(SceneWith(settings));
        world.Step();
        GameManager& manager = world.Get<GameManager>("gm");
        manager.Main = &world.Object("car");
        return manager;
    }
    int Count(const std::string& signal) {
        return static_cast<int>(world.TimesOf("GameManager." + signal).size());
    }
    TestWorld world{0.05f};
};

TEST_F(GameManagerTest, StartRequestsDuringTheWaitOrAfterTheStartChangeNothing) {
    GameManager& manager = Load(R"("StartTime": 2)");
    manager.StartGameInvoker();
    world.RunFor(1.0f);
    manager.StartGameInvoker();  // during the wait
    EXPECT_FALSE(manager.IsGameStarted);
    // This makes 2.1 s since the first request and 1.1 s since the second. The start is due at 2
    // s, so it has come only if the second request did not restart the wait, which would put it at
    // 3 s.
    world.RunFor(1.1f);
    EXPECT_TRUE(manager.IsGameStarted);
    manager.StartGameInvoker();  // after the start
    world.RunFor(3.0f);
    EXPECT_EQ(Count("OnGameStarted"), 1);
}

TEST_F(GameManagerTest, StartTimeZeroStartsWithinTheRequest) {
    GameManager& manager = Load(R"("StartTime": 0)");
    // No world time passes before the check, so the start has to happen within this call.
    manager.StartGameInvoker();
    EXPECT_TRUE(manager.IsGameStarted);
    manager.EndGameInvoker();
    manager.StartGameInvoker();  // after the end
    EXPECT_EQ(Count("OnGameStarted"), 1);
}

TEST_F(GameManagerTest, EndRequestsRestartTheWaitAndEndOnce) {
    GameManager& manager = Load(R"("EndTime": 1)");
    manager.EndGameInvoker();
    world.RunFor(0.5f);
    double second = world.Now();
    manager.EndGameInvoker();
    world.RunFor(2.0f);
    EXPECT_EQ(Count("OnGameEndedInvoked"), 2);
    auto ended = world.TimesOf("GameManager.OnGameEnded");
    ASSERT_EQ(ended.size(), 1u);
    // The second request came 0.5 s after the first, so the end falls about 1.5 s after the first,
    // not 1 s. The tolerance allows for one step of 0.05 s.
    EXPECT_NEAR(ended[0], second + 1.0, 0.051);
    EXPECT_TRUE(manager.IsGameEnded);
    EXPECT_FALSE(manager.IsGameStarted);
}

TEST_F(GameManagerTest, EndTimeZeroEndsOnEveryRequestWithItsOutcome) {
    GameManager& manager = Load(R"("EndTime": 0)");
    manager.EndGameInvoker();
    manager.SetIsGameWonAsWin();
    manager.EndGameInvoker();  // after the end: ends again, now won
    EXPECT_EQ(Count("OnGameEnded"), 2);
    // Each request raises its own signal, then the end, then the outcome. All of it happens inside
    // the calls, as the world never runs in between.
    EXPECT_EQ(world.TraceNames(), (std::vector<std::string>{
                                      "GameManager.OnGameEndedInvoked", "GameManager.OnGameEnded",
                                      "GameManager.OnGameLose", "GameManager.OnGameWinSet",
                                      "GameManager.OnGameEndedInvoked", "GameManager.OnGameEnded",
                                      "GameManager.OnGameWin"}));
}

TEST_F(GameManagerTest, OutcomeIsReadWhenTheEndIsRaisedNotWhenRequested) {
    GameManager& manager = Load(R"("EndTime": 1)");
    manager.EndGameInvoker();
    world.RunFor(0.5f);
    // Set halfway through the wait of 1 s: the request was made while the run was not won, yet the
    // end must report a win.
    manager.SetIsGameWon(true);
    world.RunFor(1.0f);
    EXPECT_EQ(Count("OnGameWin"), 1);
    EXPECT_EQ(Count("OnGameLose"), 0);
}

// A negative time means the event never completes; zero and above mean it does.
struct EndingEventCase {
    float statusChangeTime;
    bool completes;
};

class EndingEventTest : public GameManagerTest,
                        public ::testing::WithParamInterface<EndingEventCase> {};

TEST_P(EndingEventTest, CompletionGoesThroughTheSchedulerOrNeverComes) {
    GameManager& manager =
        Load(R"("EndTime": 0, "StatusChangeTime": )" + std::to_string(GetParam().statusChangeTime));
    manager.StartGameEndingEvent();
    EXPECT_TRUE(manager.IsGameEndingEventStarted);
    EXPECT_EQ(Count("OnGameEndingEventCompleted"), 0);  // never inside the raise, even at 0
    // Longer than the longest wait of 1 s, so a completion that is still absent is not merely
    // late.
    world.RunFor(2.0f);
    EXPECT_EQ(Count("OnGameEndingEventCompleted"), GetParam().completes ? 1 : 0);
    // Completion brings the end of the game with it, at once because EndTime is 0; without
    // completion the game never ends.
    EXPECT_EQ(manager.IsGameEnded, GetParam().completes);
    EXPECT_TRUE(manager.IsGameEndingEventStarted);  // never cleared during a run
}

INSTANTIATE_TEST_SUITE_P(StatusChangeTimes, EndingEventTest,
                         ::testing::Values(EndingEventCase{-1.0f, false}, EndingEventCase{0.0f, true},
                                           EndingEventCase{1.0f, true}));

TEST_F(GameManagerTest, DistanceRatioIsTheShareOfTheWayCovered) {
    GameManager& manager = Load(R"("GameEndPosition": {"ref": "finish"})");
    engine::SceneObject& car = world.Object("car");
    EXPECT_FLOAT_EQ(manager.GetDistanceLeftRatio(), 1.0f);  // before the start
    // The car has not moved, so it is the start that takes the ratio from 1 to 0.
    manager.StartGameInvoker();
    EXPECT_FLOAT_EQ(manager.GetDistanceLeftRatio(), 0.0f);
    car.SetPosition({0, 0, 50});
    EXPECT_FLOAT_EQ(manager.GetDistanceLeftRatio(), 0.5f);
    car.SetPosition({0, 0, 100});
    EXPECT_FLOAT_EQ(manager.GetDistanceLeftRatio(), 1.0f);
    car.SetPosition({0, 0, 120});
    // Past the finish the ratio drops again instead of staying at 1, so 1 is reached only at the
    // finish itself.
    EXPECT_LT(manager.GetDistanceLeftRatio(), 1.0f);
    manager.Main = nullptr;
    // Without a Main object the distance is 0 rather than an error.
    EXPECT_FLOAT_EQ(manager.GetDistanceOfHowMuchLeft(), 0.0f);
}

TEST_F(GameManagerTest, EndOfRunCameraTakesOffsetAndFieldOfViewAboveZeroOnly) {
    const char* scene = R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager", "EndTime": 0,
         "vistarigVirtualCamera": {"ref": "cam"}, "GameEndLookPosition": {"ref": "look"},
         "GameEndCameraPosition": [1, 2, 3], "GameEndCameraFieldOfView": %FOV%} ]},
      {"id": "look"},
      {"id": "cam", "components": [ {"type": "VirtualCamera", "fieldOfView": 60},
         {"type": "CameraBody", "followOffset": [0, 3, -6]},
         {"type": "VistarigFollowOffsetController", "ChangeSpeed": 0.5} ]} ]})";
    // Each value gets a world of its own, so the first run's camera cannot affect the second. The
    // scene text is not valid JSON until the five characters of %FOV% are replaced.
    for (int fov : {0, 50}) {
        std::string text = scene;
        text.replace(text.find("%FOV%"), 5, std::to_string(fov));
        TestWorld local(0.05f);
        local.Load(text);
        local.Step();
        GameManager& manager = local.Get<GameManager>("gm");
        auto& controller = local.Get<game::VistarigFollowOffsetController>("cam");
        manager.SetIsGameWonAsWin();
        manager.EndGameInvoker();
        // EndTime is 0, so the offset and the look target are already in place when the request
        // returns.
        EXPECT_EQ(controller.Target, engine::Vec3(1, 2, 3));
        EXPECT_TRUE(controller.IsAvailable());
        EXPECT_EQ(local.Get<engine::VirtualCamera>("cam").lookAt.Get(), &local.Object("look"));
        local.RunFor(1.0f);
        float lens = local.Get<engine::VirtualCamera>("cam").fieldOfView;
        // 0 means no change and keeps the scene's 60, while 50 replaces it.
        EXPECT_EQ(lens, fov > 0 ? 50.0f : 60.0f) << "fov " << fov;
    }
}

}  // namespace
