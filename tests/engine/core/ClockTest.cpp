/*
 * Tests the engine's timekeeping. Delayed calls, waiting routines and delayed destroys with the
 * same delay must take effect in the same frame, and the number of physics steps must depend on
 * the time passed, not on how it is cut into frames. Small components note the frame or count the
 * steps in which the engine reached them. The last test checks the tolerance of the due-time
 * comparison on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "CoreTestTypes.h"

using namespace engine;
using core_tests::Quiet;

namespace {

constexpr float kFrame = 0.02f;

/// Notes the frame in which each timed thing of the engine took effect.
class Clocked : public Component {
public:
    // Frame numbers start at 0, so -1 means that it has not happened.
    std::int64_t CalledIn = -1;
    std::int64_t WokeIn = -1;
    void Call() { CalledIn = GetTime().frameCount; }
    Routine WaitFor(float seconds) {
        co_await Wait(seconds);
        WokeIn = GetTime().frameCount;
    }
};

// Frames of 0.02 s sum to 0.09999999776 s after five, a float delay of 0.1 s is 0.10000000149:
// every delayed thing must still land in the same frame.
struct DelayCase {
    // Becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    float delay;
};

class ClockDelayTest : public ::testing::TestWithParam<DelayCase> {
protected:
    void SetUp() override {
        core_tests::RegisterCoreTestTypes();
        // Invoke finds the method by this string, so it has to be registered before the test body
        // runs.
        TypeRegistry::Global().Add<Clocked>("Clocked").Operation("Call", &Clocked::Call);
    }
    Engine engine_{TypeRegistry::Global()};
};

TEST_P(ClockDelayTest, NamedCallsRoutinesAndDelayedDestroysOfOneDelayLandInOneFrame) {
    float delay = GetParam().delay;
    engine_.Frame(kFrame);  // everything below is scheduled between frames 0 and 1
    auto* invoked = engine_.GetScene().CreateObject("caller")->AddComponent<Clocked>();
    invoked->Invoke("Call", delay);
    auto* waiting = engine_.GetScene().CreateObject("waiter")->AddComponent<Clocked>();
    waiting->StartRoutine(waiting->WaitFor(delay));
    Ref<SceneObject> doomed = engine_.GetScene().CreateObject("doomed");
    engine_.GetScene().Destroy(*doomed, delay);

    std::int64_t destroyedIn = -1;
    // A delay of 0.1 s is expected in frame 5 and the loop runs 8 frames. The spare ones let a
    // late effect show up with its frame number instead of as -1.
    int frames = static_cast<int>(std::llround(delay / kFrame)) + 3;
    for (int i = 0; i < frames; ++i) {
        engine_.Frame(kFrame);
        // The count has already moved on when Frame returns, so the frame that just ran is one
        // less. The check for a negative value keeps the first such frame.
        if (destroyedIn < 0 && doomed == nullptr) destroyedIn = engine_.GetTime().frameCount - 1;
    }
    std::int64_t expected = std::llround(delay / kFrame);
    EXPECT_EQ(invoked->CalledIn, expected) << "named call";
    EXPECT_EQ(waiting->WokeIn, expected) << "routine";
    EXPECT_EQ(destroyedIn, expected) << "delayed destroy";
}

INSTANTIATE_TEST_SUITE_P(Delays, ClockDelayTest,
                         ::testing::Values(DelayCase{"tenth", 0.1f}, DelayCase{"effect", 2.0f},
                                           DelayCase{"long", 30.0f}),
                         [](const auto& info) { return std::string(info.param.what); });

/// Counts physics steps.
class Stepper : public Component {
public:
    int Steps = 0;
    // Counted apart from the engine's own step count, to show that every step also reaches the
    // component.
    void OnPhysicsStep() override { ++Steps; }
};

struct FrameLengthCase {
    const char* name;
    float frame;
    int frames;
};

class PhysicsTimeTest : public ::testing::TestWithParam<FrameLengthCase> {};

// Physics steps through every frame whole: ten seconds are 500 steps of 0.02 s at any frame
// length, and physics time stays with game time.
TEST_P(PhysicsTimeTest, TenSecondsAreFiveHundredStepsAtAnyFrameLength) {
    Engine engine(TypeRegistry::Global());
    auto* stepper = engine.GetScene().CreateObject("s")->AddComponent<Stepper>();
    for (int i = 0; i < GetParam().frames; ++i) engine.Frame(GetParam().frame);
    EXPECT_NEAR(engine.GetTime().time, 10.0, 1e-4);
    EXPECT_EQ(engine.GetTime().physicsStepCount, 500);
    EXPECT_EQ(stepper->Steps, 500);
    EXPECT_NEAR(engine.GetTime().fixedTime, engine.GetTime().time, 0.02);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, PhysicsTimeTest,
                         ::testing::Values(FrameLengthCase{"sixtieth", 1.0f / 60.0f, 600},
                                           FrameLengthCase{"step", 0.02f, 500},
                                           FrameLengthCase{"half", 0.5f, 20},
                                           FrameLengthCase{"whole", 1.0f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hundred frames of 0.02 s fall about 0.00000004 s short of 2 s and still count as due. A
// millisecond short does not, even at an hour, so the tolerance must stay below that for large
// times too.
TEST(IsDueTest, AbsorbsFloatRoundingButNotAFrame) {
    EXPECT_TRUE(IsDue(0.1f, 5 * static_cast<double>(0.02f)));
    EXPECT_TRUE(IsDue(2.0, 100 * static_cast<double>(0.02f)));
    EXPECT_FALSE(IsDue(0.1, 0.1 - 0.001));
    EXPECT_FALSE(IsDue(3600.0, 3600.0 - 0.001));
}

}  // namespace
