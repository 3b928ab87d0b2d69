/*
 * Checks when named calls and routines run and what stops them. The fixture gives each test an
 * engine and one object with a Quiet; the tests schedule work there or on components of their own,
 * step time by hand with Frame or RunFor, and then read counters and lists of steps. Since time
 * moves only through those calls, a result can be pinned to a single frame.
 */
#include <gtest/gtest.h>

#include "CoreTestTypes.h"

using namespace engine;
using core_tests::Journal;
using core_tests::Quiet;
using core_tests::Recorder;

namespace {

class SchedulingTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_tests::RegisterCoreTestTypes();
        Journal().clear();
        object_ = engine_.GetScene().CreateObject("o");
        quiet_ = object_->AddComponent<Quiet>();
    }
    Engine engine_{TypeRegistry::Global()};
    SceneObject* object_ = nullptr;
    Quiet* quiet_ = nullptr;
};

TEST_F(SchedulingTest, ANamedCallNeverRunsInsideTheCallerEvenWithDelayZero) {
    // A delay of zero means the next frame, so the caller always finishes before the call runs.
    quiet_->Invoke("Call", 0.0f);
    EXPECT_EQ(quiet_->Calls, 0);
    EXPECT_TRUE(quiet_->IsInvoking("Call"));
    engine_.Frame(0.1f);
    EXPECT_EQ(quiet_->Calls, 1);
    EXPECT_FALSE(quiet_->IsInvoking("Call"));
}

TEST_F(SchedulingTest, DelayedRepeatingAndCancelledCalls) {
    quiet_->Invoke("Call", 0.25f);
    // Two frames bring the time to 0.2 s, short of the 0.25 s delay; the third frame reaches 0.3 s
    // and runs the call.
    engine_.RunFor(0.2f, 0.1f);
    EXPECT_EQ(quiet_->Calls, 0);
    engine_.Frame(0.1f);
    EXPECT_EQ(quiet_->Calls, 1);

    // Scheduled at 0.3 s: runs at 0.4 (first frame after), then at 0.5, 0.7, 0.9, 1.1, 1.3.
    quiet_->InvokeRepeating("Call", 0.0f, 0.2f);
    engine_.RunFor(1.0f, 0.1f);
    EXPECT_EQ(quiet_->Calls, 1 + 6);
    quiet_->CancelInvoke("Call");
    engine_.RunFor(1.0f, 0.1f);
    EXPECT_EQ(quiet_->Calls, 7);

    quiet_->Invoke("Call", 0.1f);
    // Without a name, every pending call of the component is cancelled.
    quiet_->CancelInvoke();
    engine_.RunFor(0.5f, 0.1f);
    EXPECT_EQ(quiet_->Calls, 7);
}

TEST_F(SchedulingTest, DestroyingTheComponentCancelsItsCalls) {
    quiet_->Invoke("Call", 0.0f);
    engine_.GetScene().Destroy(*quiet_);
    engine_.Frame(0.1f);  // destroyed at the end of this frame, after the due call ran
    engine_.GetScene().CreateObject("p")->AddComponent<Quiet>()->Invoke("Call", 0.5f);
    // The one pending call is the new one on "p"; the call of the destroyed component must not be
    // counted any more.
    EXPECT_EQ(engine_.Scheduler().PendingCount(), 1u);
    Quiet* other = engine_.GetScene().FindByName("p")->GetComponent<Quiet>();
    engine_.GetScene().Destroy(*other);
    // Only 0.1 s of the 0.5 s delay has passed, so the call can have gone only through the
    // destruction, not by running.
    engine_.Frame(0.1f);
    EXPECT_EQ(engine_.Scheduler().PendingCount(), 0u);
}

TEST_F(SchedulingTest, UnknownOperationsAreNotScheduled) {
    quiet_->Invoke("NoSuchOperation", 0.0f);
    EXPECT_EQ(engine_.Scheduler().PendingCount(), 0u);
}

class Painter : public Component {
public:
    std::vector<std::string> steps;
    // Notes a step after each kind of wait, so the list shows how far the routine has come.
    Routine Paint() {
        steps.push_back("start");
        co_await Wait(0.3f);
        steps.push_back("after-wait");
        co_await NextFrame();
        steps.push_back("next-frame");
        co_await EndOfFrame();
        steps.push_back("end-of-frame");
    }
};

TEST_F(SchedulingTest, RoutinesRunToTheirFirstWaitAtOnceThenFollowTime) {
    auto* painter = object_->AddComponent<Painter>();
    painter->StartRoutine(painter->Paint());
    EXPECT_EQ(painter->steps, (std::vector<std::string>{"start"}));
    engine_.RunFor(0.2f, 0.1f);
    EXPECT_EQ(painter->steps.size(), 1u);
    engine_.Frame(0.1f);
    EXPECT_EQ(painter->steps.back(), "after-wait");
    engine_.Frame(0.1f);
    // The last frame adds two steps: the wait for the next frame ends within it, and the wait for
    // the end of frame ends at its close.
    EXPECT_EQ(painter->steps, (std::vector<std::string>{"start", "after-wait", "next-frame",
                                                        "end-of-frame"}));
    EXPECT_EQ(engine_.Routines().Count(), 0u);
}

TEST_F(SchedulingTest, DeactivatingTheObjectStopsItsRoutines) {
    auto* painter = object_->AddComponent<Painter>();
    painter->StartRoutine(painter->Paint());
    object_->SetActive(false);
    EXPECT_EQ(engine_.Routines().Count(), 0u);
    // Switching the object back on must not revive the routine; the second of frames that follows
    // would be ample for its 0.3 s wait.
    object_->SetActive(true);
    engine_.RunFor(1.0f, 0.1f);
    EXPECT_EQ(painter->steps, (std::vector<std::string>{"start"}));
}

/// Two calls due in one scheduler pass: the first asks about the second, or cancels it.
class Prober : public Component {
public:
    bool CancelSecond = false;
    bool SecondWasInvoking = false;
    int SecondRuns = 0;
    void First() {
        // Asked before any cancelling, so the answer must be true in both rounds of the test.
        SecondWasInvoking = IsInvoking("Second");
        if (CancelSecond) CancelInvoke("Second");
    }
    void Second() { ++SecondRuns; }
};

TEST_F(SchedulingTest, ACallDueLaterInTheRunningPassIsStillInvokingUntilItRuns) {
    // Invoke finds operations by name, so both must be registered before they can be scheduled.
    TypeRegistry::Global()
        .Add<Prober>("Prober")
        .Operation("First", &Prober::First)
        .Operation("Second", &Prober::Second);
    for (bool cancel : {false, true}) {
        // A new component for each round, so that its counters start from zero.
        auto* prober = object_->AddComponent<Prober>();
        prober->CancelSecond = cancel;
        prober->Invoke("First", 0.01f);
        prober->Invoke("Second", 0.02f);
        engine_.Frame(0.1f);  // both due in this pass, First before Second
        EXPECT_TRUE(prober->SecondWasInvoking) << "cancel " << cancel;
        EXPECT_EQ(prober->SecondRuns, cancel ? 0 : 1) << "cancel " << cancel;
        EXPECT_FALSE(prober->IsInvoking("Second"));
    }
}

/// A routine whose first step switches its own object off or stops its own routines.
class SelfStopper : public Component {
public:
    enum class How { Deactivate, StopAll } how = How::Deactivate;
    int Resumed = 0;
    Routine Run() {
        if (how == How::Deactivate) {
            // The routine is stopped while its own code is still running. A coroutine may be
            // destroyed only while suspended, so it first goes on to the co_await below, and must
            // not come back from there.
            Owner().SetActive(false);
        } else {
            StopAllRoutines();
        }
        co_await NextFrame();
        ++Resumed;
    }
};

TEST_F(SchedulingTest, ARoutineStoppedDuringItsFirstStepNeverResumes) {
    for (auto how : {SelfStopper::How::Deactivate, SelfStopper::How::StopAll}) {
        auto* stopper = object_->AddComponent<SelfStopper>();
        stopper->how = how;
        stopper->StartRoutine(stopper->Run());
        // Without this, the inactive object could be what keeps the routine from resuming, and the
        // second round would start on an inactive object.
        object_->SetActive(true);
        engine_.RunFor(0.3f, 0.1f);
        EXPECT_EQ(stopper->Resumed, 0) << static_cast<int>(how);
        EXPECT_EQ(engine_.Routines().Count(), 0u);
    }
}

}  // namespace
