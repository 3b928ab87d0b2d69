/*
 * Drives Signal through small listeners that append to a local log or raise a shared counter, then
 * compares what was called, and in what order. The cases cover equal entries, subscriptions
 * changed from inside a raise, one signal raised by another's handler, and the trace hook. The
 * last test needs a real Engine and Scene, because it is about handlers whose components are
 * destroyed between two raises.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Signal.h"
#include "engine/core/TypeRegistry.h"

using engine::Signal;

namespace {

// Writes into a log it does not own, so the vector must outlive each raise. HearTwice adds a
// single entry with a "2" after the name, which lets the log tell the two methods of one listener
// apart.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Hear() { log->push_back(name); }
    void HearTwice() { log->push_back(name + "2"); }
};

TEST(SignalTest, RaisesInSubscriptionOrderAndUnsubscribesTheLastEqualEntry) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Signal signal;
    signal.Subscribe(&a, &Listener::Hear);
    signal.Subscribe(&b, &Listener::Hear);
    signal.Subscribe(&a, &Listener::Hear);
    signal.Subscribe(&a, &Listener::HearTwice);
    signal.Unsubscribe(&a, &Listener::Hear);  // removes the second "a", not the first
    signal.Raise();
    // Taking out the first "a" instead would have given b, a, a2, so this order shows which of the
    // equal entries went.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a2"}));
    signal.Unsubscribe(&b, &Listener::HearTwice);  // not subscribed: nothing happens
    EXPECT_EQ(signal.Count(), 3u);
}

TEST(SignalTest, ARaiseCallsTheListAsItStoodWhenItBegan) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    Listener first{&log, "first"};
    Signal signal;
    signal.Subscribe([&] {
        log.push_back("adder");
        // Both changes are made while the signal is walking its handlers. The running raise still
        // calls "first" and does not yet call "late".
        signal.Subscribe(&late, &Listener::Hear);
        signal.Unsubscribe(&first, &Listener::Hear);
    });
    signal.Subscribe(&first, &Listener::Hear);
    signal.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "first"}));
    log.clear();
    signal.Raise();
    // This raise subscribes "late" a second time, but only the entry from the first raise is
    // heard. Its Unsubscribe finds nothing left to remove.
    EXPECT_EQ(log, (std::vector<std::string>{"adder", "late"}));  // the second "late" waits
}

TEST(SignalTest, NestedRaisesFinishBeforeTheOuterRaiseGoesOn) {
    std::vector<std::string> log;
    Signal outer, inner;
    inner.Subscribe([&] { log.push_back("inner"); });
    outer.Subscribe([&] {
        log.push_back("outer-1");
        inner.Raise();
    });
    outer.Subscribe([&] { log.push_back("outer-2"); });
    outer.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"outer-1", "inner", "outer-2"}));
}

TEST(SignalTest, EmptySignalRaisesNothingAndTracesNamedRaises) {
    std::vector<std::string> traced;
    Signal::SetTraceHook([&](const Signal& raised) { traced.push_back(raised.Name()); });
    Signal unnamed;
    Signal named("GameManager.OnGameStarted");
    unnamed.Raise();
    named.Raise();
    // The hook is static, so it outlives this test's signals, and it refers to the local vector.
    // It has to be cleared before the vector goes.
    Signal::SetTraceHook({});
    EXPECT_EQ(traced, (std::vector<std::string>{"GameManager.OnGameStarted"}));
}

/// An interface that components implement, as the game's availability and locker ones.
class Switchable {
public:
    virtual ~Switchable() = default;
    virtual void SwitchOn() = 0;
};

// One counter for all components, kept outside them so it can still be read after they are
// destroyed. It persists between uses, so the test sets it to 0 first.
int& SwitchedOn() {
    static int count = 0;
    return count;
}

class SwitchableComponent : public engine::Component, public Switchable {
public:
    void SwitchOn() override { ++SwitchedOn(); }
};

// The handler's liveness comes from the component behind the pointer, however the
// subscription names it; a destroyed one is skipped, not called on freed memory.
TEST(SignalTest, AHandlerSubscribedThroughAnInterfaceDiesWithItsComponent) {
    engine::Engine engine(engine::TypeRegistry::Global());
    engine::Scene& scene = engine.GetScene();
    auto* viaComponent = scene.CreateObject("a")->AddComponent<SwitchableComponent>();
    auto* viaInterface = scene.CreateObject("b")->AddComponent<SwitchableComponent>();
    Signal signal;
    signal.Subscribe(viaComponent, &Switchable::SwitchOn);
    // Here the signal is given only the interface pointer, with the component type hidden from it,
    // and must still find the component behind it.
    signal.Subscribe(static_cast<Switchable*>(viaInterface), &Switchable::SwitchOn);
    SwitchedOn() = 0;
    signal.Raise();
    EXPECT_EQ(SwitchedOn(), 2);
    // One component goes with its whole object, the other is destroyed alone while its object
    // stays. The count staying at 2 after the frame shows that neither handler ran again.
    scene.Destroy(viaComponent->Owner());
    scene.Destroy(*viaInterface);
    engine.Frame(0.02f);
    signal.Raise();
    EXPECT_EQ(SwitchedOn(), 2);
}

}  // namespace
