/*
 * Drives a car along a short track into real trigger contacts and checks which GameManager signals
 * follow, and in what order. Each test switches on just the triggers it needs, moves the car in
 * small steps past them, then lets the world run until the waits are over. The order of the
 * signals is the main evidence; removed components and the car's final position back it up. The
 * parameterised tests at the end repeat the obstacle and finish runs with two colliders on the car
 * and expect the same signals as with one.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/gameflow/Car.h"
#include "game/gameflow/GameEnder.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/Obstacle.h"
#include "support/TestWorld.h"

using game::GameManager;
using testing_support::TestWorld;

namespace {

// A car (moved by code along z) and, at z = 10, 20 and 30, an obstacle, an ending-event
// trigger and a finish line, each switched on by the test.
// `carColliders` boxes on the car: every one of them enters each trigger in the same step.
std::string Track(float endTime, bool obstacle, bool endingEvent, bool finish,
                  int carColliders = 1) {
    std::string colliders;
    // Each box brings its own leading comma, so the component list stays valid JSON for any count,
    // even zero.
    for (int i = 0; i < carColliders; ++i)
        colliders += R"(, {"type": "BoxCollider", "size": [1, 1, 2]})";
    auto flag = [](bool on) { return on ? "true" : "false"; };
    // The rotator starts disabled, so a test that finds it enabled knows the run switched it on.
    // "end" lies at x = 2, off the car's line, so the car gets there only if it is carried.
    return std::string(R"({"objects": [
      {"id": "gm", "components": [ {"type": "GameManager", "EndTime": )") +
           std::to_string(endTime) + R"(, "StatusChangeTime": 0.5} ]},
      {"id": "car", "components": [
         {"type": "Car", "Rotator": {"ref": "car", "component": "ObjectRotator"}},
         {"type": "ObjectRotator", "enabled": false, "YRotationSpeed": 5})" +
           colliders + R"( ]},
      {"id": "block", "active": )" +
           flag(obstacle) + R"(, "position": [0, 0, 10],
       "components": [ {"type": "BoxCollider", "isTrigger": true}, {"type": "Obstacle"} ]},
      {"id": "gate", "active": )" +
           flag(endingEvent) + R"(, "position": [0, 0, 20],
       "components": [ {"type": "BoxCollider", "isTrigger": true}, {"type": "GameEndingEventStarter"} ]},
      {"id": "finish", "active": )" +
           flag(finish) + R"(, "position": [0, 0, 30],
       "components": [ {"type": "BoxCollider", "isTrigger": true},
                       {"type": "GameEnder", "EndPoint": {"ref": "end"}, "GoToEndPointTime": 1} ]},
      {"id": "end", "position": [2, 0, 40]} ]})";
}

class FinishTest : public ::testing::Test {
protected:
    // Steps the world after every short move so that the car meets the triggers instead of jumping
    // over them. At the default 0.25, reaching z = 12 from 0 takes 48 steps, or 0.96 s of world
    // time. The position is read afresh each round, so movement by the game counts too; the loop
    // ends only once z reaches toZ.
    void Drive(float toZ, float stepZ = 0.25f) {
        engine::SceneObject& car = world.Object("car");
        while (car.Position().z < toZ) {
            car.Translate({0, 0, stepZ});
            world.Step();
        }
    }
    std::vector<std::string> GameSignals() {
        std::vector<std::string> names;
        for (const auto& name : world.TraceNames()) {
            // rfind with position 0 tests for a prefix, and 12 is the length of "GameManager.", so
            // the names come back bare.
            if (name.rfind("GameManager.", 0) == 0) names.push_back(name.substr(12));
        }
        return names;
    }
    TestWorld world{0.02f};
};

TEST_F(FinishTest, TheFinishLineWinsCarriesTheCarToTheEndPointAndActsOnce) {
    world.Load(Track(1.0f, false, false, true));
    world.Step();
    Drive(31.0f);
    world.RunFor(1.5f);
    // The end is requested twice but raised once: with EndTime above zero, a second request
    // restarts the wait.
    EXPECT_EQ(GameSignals(), (std::vector<std::string>{"OnGameWinSet", "OnGameEndingEventCompleted",
                                                       "OnGameEndedInvoked", "OnGameEndedInvoked",
                                                       "OnGameEnded", "OnGameWin"}));
    engine::Vec3 position = world.Object("car").Position();
    EXPECT_NEAR(position.x, 2.0f, 1e-3);
    EXPECT_NEAR(position.z, 40.0f, 1e-3);
    EXPECT_TRUE(world.Get<game::ObjectRotator>("car").IsEnabled());  // the finish spin
    // The object stays and only its GameEnder goes, so the line cannot act again.
    EXPECT_EQ(world.Object("finish").GetComponent<game::GameEnder>(), nullptr);
    EXPECT_TRUE(world.Get<GameManager>("gm").IsGameWon);
}

TEST_F(FinishTest, AnObstacleEndsTheRunLostAndRemovesItself) {
    world.Load(Track(0.5f, true, false, false));
    world.Step();
    Drive(12.0f);
    world.RunFor(1.0f);
    // No OnGameWinSet comes first, so the run ends lost.
    EXPECT_EQ(GameSignals(), (std::vector<std::string>{"OnGameEndedInvoked", "OnGameEnded",
                                                       "OnGameLose"}));
    EXPECT_EQ(world.Object("block").GetComponent<game::Obstacle>(), nullptr);
}

TEST_F(FinishTest, AnObstacleAfterTheEndingEventTriggerEndsTheRunWon) {
    world.Load(Track(0.0f, false, true, false));
    world.Step();
    // The event must still be running when the car dies. Even from z = 18, the 12 steps to 21 take
    // 0.24 s, less than the StatusChangeTime of 0.5 s.
    Drive(21.0f);
    EXPECT_TRUE(world.Get<GameManager>("gm").IsGameEndingEventStarted);
    world.Get<game::Car>("car").Die();  // hit after the trigger
    // The trigger has already set the win, so the death ends the run as won. With EndTime 0 the
    // end comes inside Die, with no step needed.
    EXPECT_EQ(GameSignals(), (std::vector<std::string>{"OnGameWinSet", "OnGameEndingEventStarted",
                                                       "OnGameEndedInvoked", "OnGameEnded",
                                                       "OnGameWin"}));
    world.RunFor(1.0f);  // the ending event still completes and ends once more
    EXPECT_EQ(world.TimesOf("GameManager.OnGameEndingEventCompleted").size(), 1u);
}

TEST_F(FinishTest, AnyColliderEntersTheEndingEventTrigger) {
    world.Load(Track(0.0f, false, true, false));
    world.Step();
    engine::SceneObject* crate = world.Scene().CreateObject("crate");
    crate->AddComponent<engine::BoxCollider>();
    // The car stays at the origin, so the crate, which has no Car component, is the only thing
    // that can enter the gate.
    crate->SetPosition({0, 0, 20});
    world.Step();
    EXPECT_EQ(world.TimesOf("GameManager.OnGameEndingEventStarted").size(), 1u);
    EXPECT_TRUE(world.Get<GameManager>("gm").IsGameWon);
}

}  // namespace

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct TwoColliderCase {
    const char* name;
    bool obstacle;
    bool finish;
    std::vector<std::string> expected;
};

class TwoColliderTest : public FinishTest, public testing::WithParamInterface<TwoColliderCase> {};

TEST_P(TwoColliderTest, ACarWithTwoCollidersIsHandledOnce) {
    const TwoColliderCase& c = GetParam();
    world.Load(Track(0.5f, c.obstacle, false, c.finish, 2));
    world.Step();
    // 31 lies past the finish line at 30, and 12 past the obstacle at 10.
    Drive(c.finish ? 31.0f : 12.0f);
    world.RunFor(1.0f);
    // Handling that reached the manager a second time would show up here as extra signals.
    EXPECT_EQ(GameSignals(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoColliderTest,
    testing::Values(
        TwoColliderCase{
            "Obstacle", true, false, {"OnGameEndedInvoked", "OnGameEnded", "OnGameLose"}},
        TwoColliderCase{"FinishLine",
                        false,
                        true,
                        {"OnGameWinSet", "OnGameEndingEventCompleted", "OnGameEndedInvoked",
                         "OnGameEndedInvoked", "OnGameEnded", "OnGameWin"}}),
    [](const testing::TestParamInfo<TwoColliderCase>& info) {
        // Gives test names that end in "Obstacle" or "FinishLine" instead of an index.
        return std::string(info.param.name);
    });

}  // namespace
