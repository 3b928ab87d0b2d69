/*
 * Drives the tween system through whole frames of a test world and checks where objects stand
 * after each one. Most cases share a fixture that supplies the world, its tween system and one
 * object: a test starts a tween, steps the world, then compares position, rotation and handle
 * state. Frames last 0.25 s there, so durations come out as whole frames. The last part uses 0.02
 * s frames instead, to compare the frame a tween arrives in with the frame of a delayed named
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;
using testing_support::TestWorld;

// A power of two, so sums of frames are exact in binary floating point and a 1 s tween ends on the
// fourth step without rounding drift.
constexpr float kFrame = 0.25f;

/// Runs a callback from its OnFrame once, to start tweens in the middle of a frame.
class FrameAction : public engine::Component {
public:
    std::function<void()> Action;
    void OnFrame() override {
        // The callback is moved out of the member before it runs, so later frames find it empty
        // and it runs once.
        if (Action) std::exchange(Action, nullptr)();
    }
};

struct TweenFixture : ::testing::Test {
    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    TestWorld world{kFrame};
    Tweens& tweens = *world.Engine().GetSystem<Tweens>();
    SceneObject& object = *world.Scene().CreateObject("Mover");
};

TEST(TweenEase, IsOutQuad) {
    EXPECT_FLOAT_EQ(Tweens::Ease(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tweens::Ease(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Tweens::Ease(1.0f), 1.0f);
    // Inputs outside 0..1 are clamped first. The bare curve 1 - (1 - t)^2 would give -3 for -1 and
    // fall back to 0 for 2.
    EXPECT_FLOAT_EQ(Tweens::Ease(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Tweens::Ease(2.0f), 1.0f);
}

TEST_F(TweenFixture, MoveToFollowsTheEasingAndLandsExactlyOnTheTarget) {
    object.SetPosition({1, 0, 0});
    TweenHandle handle = tweens.MoveTo(object, {11, 0.3f, 0}, 1.0f);
    // Out-quad at 0.25, 0.5, 0.75 of the way: 0.4375, 0.75, 0.9375; no rounding to whole units.
    const float expected[] = {0.4375f, 0.75f, 0.9375f};
    for (float eased : expected) {
        world.Step();
        EXPECT_NEAR(object.Position().x, 1.0f + 10.0f * eased, 1e-5f);
        EXPECT_NEAR(object.Position().y, 0.3f * eased, 1e-6f);
        EXPECT_TRUE(handle.IsActive());
    }
    // The fourth frame completes the second. The position is compared exactly here, with no
    // tolerance, so the end must be the target itself and not a rounded interpolation.
    world.Step();
    EXPECT_EQ(object.Position(), Vec3(11, 0.3f, 0));
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The tween begins inside the first step, from a component's OnFrame. That frame must not count
// towards its 0.5 s, so z is 0 after step one, 3 after step two and 4 after step three.
TEST_F(TweenFixture, StartedMidFrameArrivesItsDurationAfterTheCall) {
    auto* starter = object.AddComponent<FrameAction>();
    double startedAt = -1.0;
    starter->Action = [&] {
        startedAt = world.Now();
        tweens.MoveTo(object, {0, 0, 4}, 0.5f);
    };
    world.Step();
    ASSERT_GE(startedAt, 0.0);
    EXPECT_EQ(object.Position(), Vec3(0, 0, 0)) << "no advance in the frame of the call";
    world.Step();
    EXPECT_NEAR(object.Position().z, 4.0f * 0.75f, 1e-5f);
    world.Step();
    EXPECT_EQ(object.Position(), Vec3(0, 0, 4));
    EXPECT_DOUBLE_EQ(world.Now() - startedAt, 0.5);
}

TEST_F(TweenFixture, ZeroOrNegativeDurationArrivesInTheNextAdvance) {
    for (float seconds : {0.0f, -2.0f}) {
        SCOPED_TRACE(seconds);
        // Puts the object back, since the previous pass left it on the target and the move would
        // otherwise prove nothing.
        object.SetPosition({0, 0, 0});
        Quat target = Quat::Euler(0, 90, 0);
        TweenHandle move = tweens.MoveTo(object, {5, 5, 5}, seconds);
        TweenHandle turn = tweens.RotateTo(object, target, seconds);
        // Even without any duration the call itself does not move the object; the next step does.
        EXPECT_EQ(object.Position(), Vec3(0, 0, 0));
        world.Step();
        EXPECT_EQ(object.Position(), Vec3(5, 5, 5));
        EXPECT_EQ(object.Rotation(), target);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(turn.IsActive());
    }
}

TEST_F(TweenFixture, RotateToInterpolatesTheWorldRotationUnderAParent) {
    SceneObject& parent = *world.Scene().CreateObject("Parent");
    parent.SetRotation(Quat::Euler(0, 0, 30));
    object.SetParent(&parent);
    // Read after parenting, so the start value is right whatever SetParent does to the rotation.
    Quat from = object.Rotation();
    Quat target = Quat::Euler(0, 120, 0);
    tweens.RotateTo(object, target, 0.5f);
    world.Step();  // half way in time
    EXPECT_LT(Quat::Angle(object.Rotation(), Quat::Lerp(from, target, 0.75f)), 0.01f);
    world.Step();
    EXPECT_LT(Quat::Angle(object.Rotation(), target), 0.01f);
}

// The first move would end at x = 10 three frames after it is replaced. The four extra steps run
// past that moment, and also let the one-second rotation finish.
TEST_F(TweenFixture, NewTweenOfTheSamePropertyReplacesTheOldOne) {
    TweenHandle first = tweens.MoveTo(object, {10, 0, 0}, 1.0f);
    TweenHandle turn = tweens.RotateTo(object, Quat::Euler(0, 90, 0), 1.0f);
    world.Step();
    TweenHandle second = tweens.MoveTo(object, {0, 0, -4}, 0.25f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(turn.IsActive()) << "a rotation tween is not replaced by a move";
    world.Step();
    EXPECT_EQ(object.Position(), Vec3(0, 0, -4));
    world.Step(4);
    EXPECT_EQ(object.Position(), Vec3(0, 0, -4)) << "the replaced tween must not come back";
    EXPECT_LT(Quat::Angle(object.Rotation(), Quat::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TweenFixture, KillLeavesTheObjectWhereItIs) {
    TweenHandle handle = tweens.MoveTo(object, {8, 0, 0}, 1.0f);
    world.Step();
    handle.Kill();
    // One frame of four has passed, so the object stands near 8 * 0.4375 = 3.5 and must stay
    // there.
    Vec3 stopped = object.Position();
    world.Step(4);
    EXPECT_EQ(object.Position(), stopped);
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();  // twice is harmless

    tweens.MoveTo(object, {0, 9, 0}, 1.0f);
    tweens.RotateTo(object, Quat::Euler(90, 0, 0), 1.0f);
    tweens.KillAll(object);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroFreezesTweens) {
    tweens.MoveTo(object, {4, 0, 0}, 0.5f);
    world.Engine().GetTime().timeScale = 0.0f;
    // Ten frames are 2.5 s of unscaled time, five times the tween's duration, so a tween that
    // ignored the scale would have arrived.
    world.Step(10);
    EXPECT_EQ(object.Position(), Vec3(0, 0, 0));
    world.Engine().GetTime().timeScale = 1.0f;
    world.Step(2);
    EXPECT_EQ(object.Position(), Vec3(4, 0, 0));
}

TEST_F(TweenFixture, DestroyedObjectEndsItsTween) {
    TweenHandle handle = tweens.MoveTo(object, {4, 0, 0}, 1.0f);
    world.Scene().Destroy(object);
    world.Step();  // still alive during this frame's advance, gone at its end
    world.Step();
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenHandleLifetime, OutlivesTheSystem) {
    // Declared outside the block, so it survives the world that owns the tween system. A handle
    // that was never assigned counts as inactive too.
    TweenHandle handle;
    EXPECT_FALSE(handle.IsActive());
    {
        TestWorld world(kFrame);
        SceneObject& object = *world.Scene().CreateObject("Mover");
        handle = world.Engine().GetSystem<Tweens>()->MoveTo(object, {1, 0, 0}, 1.0f);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    handle.Kill();
}

}  // namespace

namespace {

/// Notes the frame of a named call, to compare with the frame a tween arrives in.
class CallFrame : public engine::Component {
public:
    // -1 means not called yet; frame counts in this test are not negative.
    std::int64_t CalledIn = -1;
    void Call() { CalledIn = GetTime().frameCount; }
};

// A tween of 0.1 s arrives in the frame in which a named call of 0.1 s runs, even though five
// frames of 0.02 s sum to a little less than the float 0.1.
TEST(TweenClock, ArrivesInTheFrameOfANamedCallOfTheSameDelay) {
    // Invoke finds the method by its registered name, so the type is registered before the
    // component is used.
    engine::TypeRegistry::Global().Add<CallFrame>("TweenCallFrame").Operation("Call", &CallFrame::Call);
    TestWorld world{0.02f};
    world.Step();
    SceneObject& mover = *world.Scene().CreateObject("Mover");
    auto* caller = mover.AddComponent<CallFrame>();
    caller->Invoke("Call", 0.1f);
    TweenHandle handle = world.Engine().GetSystem<Tweens>()->MoveTo(mover, {1, 0, 0}, 0.1f);
    std::int64_t arrivedIn = -1;
    // The limit of eight frames ends the loop even if the tween never arrives; arrivedIn then
    // stays -1 and the comparison fails.
    for (int i = 0; i < 8 && arrivedIn < 0; ++i) {
        world.Step();
        // The counter has already moved on when Step returns, so the frame that just ran is one
        // less. CallFrame reads it during the frame and needs no such correction.
        if (!handle.IsActive()) arrivedIn = world.Engine().GetTime().frameCount - 1;
    }
    EXPECT_EQ(caller->CalledIn, 5);
    EXPECT_EQ(arrivedIn, caller->CalledIn);
}

}  // namespace
