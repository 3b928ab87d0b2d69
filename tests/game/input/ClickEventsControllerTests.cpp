/*
 * Feeds touches and mouse states to the input hubs frame by frame and compares the names of the
 * signals raised, in order, with the expected ones. Record subscribes a handler to the signals of
 * a hub, and Frame clears the record, runs one engine frame and returns what was raised in it.
 * Positions and the hold flag are read from the hub between frames. Further tests cover which hub
 * becomes the shared Instance, calls made without a touch, and the registered types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestWorld.h"
#include "game/input/ClickController.h"
#include "game/input/TouchController.h"

namespace {

using engine::TouchPhase;
using engine::Vec3;
using game::ClickController;
using game::ClickEventsController;
using game::TouchController;
using input_tests::InputTestWorld;
using input_tests::Names;

class HubTest : public testing::Test {
protected:
    InputTestWorld world;
};

TEST_F(HubTest, SignalsAndPositionsThroughOneTouchCycle) {
    // The threshold of 100 is out of reach for the drag below: (60, 10) is about 60.8 pixels long,
    // so the release counts as a click and not as a swipe.
    TouchController* hub = world.AddHub<TouchController>(100.0f);
    world.Record(*hub);
    Vec3 endSeenAfterRelease;
    // Copies EndPosition while the signal is being raised, which shows that the position is stored
    // before listeners of the release hear about it.
    hub->OnClickUpNoSwiped.Subscribe([&] { endSeenAfterRelease = hub->EndPosition; });

    world.Touch(TouchPhase::Began, 200, 300);
    EXPECT_EQ(world.Frame(), (Names{"OnClickDown", "OnInitialPositionSet"}));
    EXPECT_EQ(hub->InitialPosition, Vec3(200, 300, 0));
    EXPECT_EQ(hub->HoldPosition, Vec3(200, 300, 0));
    EXPECT_FALSE(hub->IsHolded);

    // No new touch event is queued, so the finger counts as down and still: both hold and
    // stationary are raised, and the hold flag comes on only now, one frame after the press.
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold", "OnClickStationary"}));
    EXPECT_TRUE(hub->IsHolded);

    world.Touch(TouchPhase::Moved, 260, 310);
    // Movement leaves out the stationary signal but still raises the hold, which updates
    // HoldPosition and leaves InitialPosition alone.
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold"}));
    EXPECT_EQ(hub->HoldPosition, Vec3(260, 310, 0));
    EXPECT_EQ(hub->InitialPosition, Vec3(200, 300, 0));

    world.Touch(TouchPhase::Ended, 260, 310);
    EXPECT_EQ(world.Frame(), (Names{"OnClickUp", "OnClickUpNoSwiped"}));
    EXPECT_EQ(endSeenAfterRelease, Vec3(260, 310, 0));
    EXPECT_FALSE(hub->IsHolded);

    // No finger: nothing raised, positions kept.
    EXPECT_EQ(world.Frame(), Names{});
    EXPECT_EQ(hub->HoldPosition, Vec3(260, 310, 0));
    EXPECT_EQ(hub->EndPosition, Vec3(260, 310, 0));
}

TEST_F(HubTest, TapOverTwoFramesNeverHolds) {
    TouchController* hub = world.AddHub<TouchController>(50.0f);
    world.Record(*hub);
    bool everHeld = false;
    hub->OnClickUp.Subscribe([&] { everHeld = everHeld || hub->IsHolded; });
    world.Touch(TouchPhase::Began, 10, 10);
    // Both events are queued before the first frame, yet the press and the release are each
    // handled in a frame of their own.
    world.Touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(world.Frame(), (Names{"OnClickDown", "OnInitialPositionSet"}));
    EXPECT_EQ(world.Frame(), (Names{"OnClickUp", "OnClickUpNoSwiped"}));
    EXPECT_FALSE(everHeld);
    EXPECT_FALSE(hub->IsHolded);
}

/// The signals raised by the release frame of a touch from (500, 500) to (500 + dx, 500 + dy).
Names ReleaseSignals(float swipeDistance, float dx, float dy) {
    // Each call builds a new world, so no hub, touch or recorded signal carries over from one row
    // of the table to the next.
    InputTestWorld world;
    TouchController* hub = world.AddHub<TouchController>(swipeDistance);
    world.Record(*hub);
    world.Touch(TouchPhase::Began, 500, 500);
    // The press needs its own frame; its signals are dropped because Frame clears the record
    // before the release.
    world.Frame();
    world.Touch(TouchPhase::Ended, 500 + dx, 500 + dy);
    return world.Frame();
}

TEST(HubSwipeTest, ReleaseIsClassifiedByDistanceThenDominantAxis) {
    struct Case {
        float swipeDistance;
        float dx;
        float dy;
        const char* expected;
    };
    // The rows sit on the edges of the rule. The length is that of the whole vector, so (30, 40)
    // gives 50 and (100, 100) gives about 141.42. The horizontal part must be strictly larger to
    // win, so a tie is vertical, and a vertical part that is not above zero counts as down.
    const Case cases[] = {
        {50, 50, 0, "OnSwipeRight"},       // exactly the threshold is a swipe
        {50, 49, 0, "OnClickUpNoSwiped"},  // one pixel less is not
        {50, -50, 0, "OnSwipeLeft"},
        {50, 0, 50, "OnSwipeUp"},
        {50, 0, -49, "OnClickUpNoSwiped"},
        {50, 30, 40, "OnSwipeUp"},     // distance exactly 50, vertical dominates
        {50, -40, 30, "OnSwipeLeft"},  // horizontal dominates
        {50, -30, -40, "OnSwipeDown"},
        {141, 100, 100, "OnSwipeUp"},          // equal parts make a vertical swipe
        {142, 100, 100, "OnClickUpNoSwiped"},  // 141.42 pixels is short of 142
        {0, 0, 0, "OnSwipeDown"},              // every release swipes; zero direction is down
    };
    for (const Case& item : cases) {
        // All rows run in one test, so this puts the numbers of the failing row into the message.
        SCOPED_TRACE(std::to_string(item.swipeDistance) + " " + std::to_string(item.dx) + " " +
                     std::to_string(item.dy));
        EXPECT_EQ(ReleaseSignals(item.swipeDistance, item.dx, item.dy),
                  (Names{"OnClickUp", item.expected}));
    }
}

TEST_F(HubTest, OnlyTheFirstTouchIsRead) {
    TouchController* hub = world.AddHub<TouchController>();
    world.Record(*hub);
    world.Touch(TouchPhase::Began, 100, 100);
    world.Frame();
    // The last argument is the finger number. Finger 1 goes down, moves and lifts while finger 0
    // rests, and the hub keeps reporting only the resting finger.
    world.Touch(TouchPhase::Began, 900, 900, 1);
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold", "OnClickStationary"}));
    world.Touch(TouchPhase::Moved, 800, 700, 1);
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold", "OnClickStationary"}));
    world.Touch(TouchPhase::Ended, 800, 700, 1);
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold", "OnClickStationary"}));
    EXPECT_EQ(hub->InitialPosition, Vec3(100, 100, 0));
    EXPECT_EQ(hub->HoldPosition, Vec3(100, 100, 0));
}

TEST_F(HubTest, CanceledTouchRaisesNothingButEndsTheHold) {
    TouchController* hub = world.AddHub<TouchController>();
    world.Record(*hub);
    world.Touch(TouchPhase::Began, 100, 100);
    world.Frame();
    // The press frame does not set the hold flag, so a second frame is needed before the hold can
    // be cancelled.
    world.Frame();
    // Stops the test here if there is no hold, since the checks after the cancel would then prove
    // nothing.
    ASSERT_TRUE(hub->IsHolded);
    // The window sends a cancel when it loses focus: nothing is raised, and nothing may go on
    // steering as if the finger were still down.
    world.Touch(TouchPhase::Canceled, 100, 100);
    EXPECT_EQ(world.Frame(), Names{});
    EXPECT_FALSE(hub->IsHolded);
    // One more frame without a finger checks that the flag stays off and that no late release is
    // raised.
    EXPECT_EQ(world.Frame(), Names{});
    EXPECT_FALSE(hub->IsHolded);

    // The next touch cycle is a normal one.
    world.Touch(TouchPhase::Began, 300, 300);
    EXPECT_EQ(world.Frame(), (Names{"OnClickDown", "OnInitialPositionSet"}));
    EXPECT_FALSE(hub->IsHolded);
    EXPECT_EQ(world.Frame(), (Names{"OnClickHold", "OnClickStationary"}));
    EXPECT_TRUE(hub->IsHolded);
}

TEST_F(HubTest, EverySignalStartsWithOneSharedDoNothingEntry) {
    TouchController* hub = world.AddHub<TouchController>();
    // OnClickHold and OnClickUp are left out because they also carry the handlers of the hold
    // flag; they are counted separately below.
    std::vector<engine::Signal*> signals = {&hub->OnClickDown,       &hub->OnClickUpNoSwiped,
                                            &hub->OnClickStationary, &hub->OnInitialPositionSet,
                                            &hub->OnSwipeRight,      &hub->OnSwipeLeft,
                                            &hub->OnSwipeUp,         &hub->OnSwipeDown};
    for (engine::Signal* signal : signals) EXPECT_EQ(signal->Count(), 1u) << signal->Name();
    // Creation added the hold-flag handlers; the first frame adds the source's handlers.
    EXPECT_EQ(hub->OnClickHold.Count(), 2u);
    EXPECT_EQ(hub->OnClickUp.Count(), 2u);
    // The source subscribes once to each of the three click signals, so OnClickDown goes from 1 to
    // 2, and OnClickHold and OnClickUp go from 2 to 3.
    world.Frame();
    EXPECT_EQ(hub->OnClickDown.Count(), 2u);
    EXPECT_EQ(hub->OnClickHold.Count(), 3u);
    EXPECT_EQ(hub->OnClickUp.Count(), 3u);
    // The prefix is the concrete type of the hub, not the base class that declares the signal.
    EXPECT_EQ(hub->OnClickDown.Name(), "TouchController.OnClickDown");
}

TEST_F(HubTest, HubWithIsTouchFalseRemovesItselfAndLetsTheOtherSourceRegister) {
    // AddHub runs this lambda before it activates the object, so the hub already sees IsTouch as
    // false in its creation step and leaves Instance free.
    TouchController* removed =
        world.AddHub<TouchController>([](TouchController& hub) { hub.IsTouch = false; });
    // The reference turns null when the hub is destroyed; the raw pointer must not be used after
    // the frame below.
    engine::Ref<TouchController> removedRef = removed;
    ClickController* kept = world.AddHub<ClickController>();
    EXPECT_TRUE(ClickEventsController::Instance == kept);
    world.Record(*removed);
    // Mouse and touch get different positions so that InitialPosition shows which one the
    // remaining hub read: (40, 60) is the mouse.
    world.input->SetMousePosition({40, 60});
    world.Touch(TouchPhase::Began, 10, 20);
    EXPECT_EQ(world.Frame(), Names{});   // it neither polled nor subscribed
    EXPECT_TRUE(removedRef == nullptr);  // gone at the end of its first frame
    EXPECT_EQ(kept->InitialPosition, Vec3(40, 60, 0));
}

TEST_F(HubTest, SecondLiveHubPollsButDoesNotRegister) {
    TouchController* first = world.AddHub<TouchController>();
    TouchController* second = world.AddHub<TouchController>();
    // The first live hub keeps Instance. The second still polls and raises its own signals, so one
    // touch reaches both.
    EXPECT_TRUE(ClickEventsController::Instance == first);
    world.Record(*second);
    world.Touch(TouchPhase::Began, 10, 20);
    EXPECT_EQ(world.Frame(), (Names{"OnClickDown", "OnInitialPositionSet"}));
    EXPECT_EQ(first->InitialPosition, Vec3(10, 20, 0));
    EXPECT_EQ(second->InitialPosition, Vec3(10, 20, 0));
}

TEST_F(HubTest, MousePollRaisesDownAndHoldTogetherAndNoHoldOnRelease) {
    ClickController* hub = world.AddHub<ClickController>(10.0f);
    world.Record(*hub);
    // Frame moves the input on by one frame, and whatever it raised is thrown away; calling
    // CheckClicks by hand then leaves only the signals of the mouse poll in the record.
    auto poll = [&] {
        world.Frame();
        world.raised.clear();
        hub->CheckClicks();
        return world.raised;
    };
    world.input->SetMousePosition({100, 100});
    world.input->SetMouseButton(0, true);
    // Unlike a touch, a mouse press raises the hold in the same poll as the press.
    EXPECT_EQ(poll(), (Names{"OnClickDown", "OnInitialPositionSet", "OnClickHold"}));
    world.input->SetMousePosition({130, 100});
    EXPECT_EQ(poll(), (Names{"OnClickHold"}));
    EXPECT_EQ(hub->HoldPosition, Vec3(130, 100, 0));
    world.input->SetMouseButton(0, false);
    // The pointer went from x = 100 to 130, which is 30 pixels against a threshold of 10, so the
    // release is a swipe to the right. No hold is raised along with it.
    EXPECT_EQ(poll(), (Names{"OnClickUp", "OnSwipeRight"}));
    EXPECT_EQ(hub->EndPosition, Vec3(130, 100, 0));
    EXPECT_EQ(poll(), Names{});
}

TEST_F(HubTest, TouchHandlersWithoutATouchChangeNothing) {
    TouchController* hub = world.AddHub<TouchController>();
    world.Record(*hub);
    // These are called directly, with no finger down and no frame run, so there is no touch to
    // take a position from and the defaults must remain.
    hub->SetInitialTouchPosition();
    hub->SetHoldTouchPosition();
    hub->SetEndTouchPosition();
    EXPECT_EQ(world.raised, Names{});
    EXPECT_EQ(hub->InitialPosition, Vec3());
    EXPECT_EQ(hub->HoldPosition, Vec3());
    EXPECT_EQ(hub->EndPosition, Vec3());
}

TEST(InputTypesTest, RegistersTheHubAndItsSourcesOnce) {
    // A registry of its own keeps this test independent of the types that InputTestWorld adds to
    // the global one.
    engine::TypeRegistry registry;
    game::RegisterInputTypes(registry);
    // The second call must neither fail nor add duplicates; the exact field list and the signal
    // count below would show them.
    game::RegisterInputTypes(registry);
    const engine::TypeInfo* hub = registry.Find("ClickEventsController");
    const engine::TypeInfo* touch = registry.Find("TouchController");
    const engine::TypeInfo* click = registry.Find("ClickController");
    // The pointers are dereferenced from here on, so a missing type has to end the test.
    ASSERT_TRUE(hub && touch && click);
    EXPECT_TRUE(hub->IsAbstract());
    EXPECT_TRUE(touch->IsA(*hub));
    EXPECT_TRUE(click->IsA(*hub));
    std::vector<std::string> fields;
    for (const engine::FieldInfo* field : touch->AllFields()) fields.push_back(field->name);
    // Comparing vectors checks the order of the fields as well as their names.
    EXPECT_EQ(fields, (std::vector<std::string>{"SwipeDistanceRequired", "IsTouch", "ShowRay",
                                                "MouseMoveOffset"}));
    EXPECT_EQ(touch->AllSignals().size(), 10u);
    for (const char* operation : {"CheckTouches", "CheckClicks", "SetInitialPosition",
                                  "SetInitialTouchPosition", "SetEndTouchPosition"}) {
        EXPECT_NE(touch->FindOperation(operation), nullptr) << operation;
    }
    // The handlers that read a position belong to their source: the mouse one is found on
    // ClickController, the touch one is not.
    EXPECT_NE(click->FindOperation("SetHoldMousePosition"), nullptr);
    EXPECT_EQ(click->FindOperation("SetHoldTouchPosition"), nullptr);
}

}  // namespace
