/*
 * Checks how Input turns events pushed at any moment into one steady picture per frame. Pushes
 * only queue up; SampleInput builds the touches, mouse buttons and axes that the getters report
 * until the next sample. Changes too quick for one frame are spread over several, so a tap is seen
 * both to begin and to end. The last test lets an Engine do the sampling and looks from inside a
 * frame hook.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

/// What one frame's sample reported, touch by touch.
struct Seen {
    int fingerId;
    TouchPhase phase;
    Vec2 position;
    // Movement since the previous sample, not since the previous event.
    Vec2 delta;
    bool operator==(const Seen&) const = default;
};

// Takes exactly one sample and copies the result, so each call stands for one frame and earlier
// frames can still be compared later.
std::vector<Seen> Sample(Input& input) {
    input.SampleInput();
    std::vector<Seen> seen;
    for (const Touch& touch : input.Touches()) {
        seen.push_back({touch.fingerId, touch.phase, touch.position, touch.deltaPosition});
    }
    return seen;
}

TEST(InputTouchTest, PhasesAcrossFramesWithStationaryRepeat) {
    Input input;
    input.PushTouch(0, TouchPhase::Began, {100, 200});
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Began, {100, 200}, {0, 0}}}));
    // Held without news: stationary, frame after frame.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(Sample(input),
                  (std::vector<Seen>{{0, TouchPhase::Stationary, {100, 200}, {0, 0}}}));
    }
    input.PushTouch(0, TouchPhase::Moved, {110, 200});
    input.PushTouch(0, TouchPhase::Moved, {130, 190});
    // Both moves fall into one frame: the last position counts, and the delta runs from (100, 200)
    // to (130, 190), skipping (110, 200).
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Moved, {130, 190}, {30, -10}}}));
    // A move back to the same spot is no move.
    input.PushTouch(0, TouchPhase::Moved, {130, 190});
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Stationary, {130, 190}, {0, 0}}}));
    input.PushTouch(0, TouchPhase::Ended, {140, 190});
    // An ending touch is reported for one more frame with its final position and delta, and is
    // gone from the next sample.
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Ended, {140, 190}, {10, 0}}}));
    EXPECT_TRUE(Sample(input).empty());
}

TEST(InputTouchTest, TapBetweenTwoSamplesShowsBeganThenEnded) {
    Input input;
    input.PushTouch(0, TouchPhase::Began, {10, 20});
    input.PushTouch(0, TouchPhase::Ended, {10, 20});
    // A finger shows one phase per sample. The Ended is held back for the next one, otherwise
    // frame code would miss the start or the end of the tap.
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Began, {10, 20}, {0, 0}}}));
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Ended, {10, 20}, {0, 0}}}));
    EXPECT_TRUE(Sample(input).empty());
}

TEST(InputTouchTest, DoubleTapBetweenTwoSamplesTakesFourFrames) {
    Input input;
    input.PushTouch(0, TouchPhase::Began, {10, 20});
    input.PushTouch(0, TouchPhase::Moved, {15, 20});
    input.PushTouch(0, TouchPhase::Ended, {15, 20});
    input.PushTouch(0, TouchPhase::Began, {50, 60});
    input.PushTouch(0, TouchPhase::Canceled, {50, 60});
    std::vector<std::vector<Seen>> frames;
    for (int frame = 0; frame < 5; ++frame) frames.push_back(Sample(input));
    EXPECT_EQ(frames[0], (std::vector<Seen>{{0, TouchPhase::Began, {10, 20}, {0, 0}}}));
    // The move could not share the frame with Began, so it is folded into Ended: position (15,
    // 20), delta 5 from where the touch began.
    EXPECT_EQ(frames[1], (std::vector<Seen>{{0, TouchPhase::Ended, {15, 20}, {5, 0}}}));
    // A new contact starts with a zero delta, although the finger was last seen at (15, 20).
    EXPECT_EQ(frames[2], (std::vector<Seen>{{0, TouchPhase::Began, {50, 60}, {0, 0}}}));
    EXPECT_EQ(frames[3], (std::vector<Seen>{{0, TouchPhase::Canceled, {50, 60}, {0, 0}}}));
    EXPECT_TRUE(frames[4].empty());
}

TEST(InputTouchTest, TouchesStayInOrderOfFirstContact) {
    Input input;
    input.PushTouch(3, TouchPhase::Began, {1, 1});
    input.PushTouch(1, TouchPhase::Began, {2, 2});
    Sample(input);
    input.PushTouch(3, TouchPhase::Ended, {1, 1});
    input.PushTouch(0, TouchPhase::Began, {3, 3});
    // Finger 3 keeps its place at the front in the frame in which it ends, and the new finger 0 is
    // added at the back.
    auto frame = Sample(input);
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[0].fingerId, 3);
    EXPECT_EQ(frame[0].phase, TouchPhase::Ended);
    EXPECT_EQ(frame[1].fingerId, 1);
    EXPECT_EQ(frame[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(frame[2].fingerId, 0);
    EXPECT_EQ(frame[2].phase, TouchPhase::Began);
    // With finger 3 gone the others move up, so an index does not stay with a finger from frame to
    // frame; the finger id does.
    frame = Sample(input);
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].fingerId, 1);
    EXPECT_EQ(frame[1].fingerId, 0);
    // Finger 3 touching again is a new contact: it goes last.
    input.PushTouch(3, TouchPhase::Began, {4, 4});
    frame = Sample(input);
    ASSERT_EQ(frame.size(), 3u);
    EXPECT_EQ(frame[2].fingerId, 3);
}

TEST(InputTouchTest, EventsThatMakeNoSenseAreDropped) {
    Input input;
    input.PushTouch(0, TouchPhase::Moved, {5, 5});
    input.PushTouch(0, TouchPhase::Ended, {5, 5});
    input.PushTouch(1, TouchPhase::Stationary, {5, 5});
    EXPECT_TRUE(Sample(input).empty());
    // The second sample shows that the events were dropped, not just put off by a frame.
    EXPECT_TRUE(Sample(input).empty());
    // A second Began while down moves the finger instead of starting a new contact.
    input.PushTouch(0, TouchPhase::Began, {5, 5});
    // Sampling here gets the first Began reported, so the next frame can show only the effect of
    // the second.
    Sample(input);
    input.PushTouch(0, TouchPhase::Began, {8, 5});
    EXPECT_EQ(Sample(input), (std::vector<Seen>{{0, TouchPhase::Moved, {8, 5}, {3, 0}}}));
}

TEST(InputTouchTest, GetTouchOutsideTheListThrows) {
    Input input;
    // The argument is an index into the sampled list, not a finger id, so 0 is out of range while
    // no finger is down.
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    input.PushTouch(0, TouchPhase::Began, {5, 5});
    // TouchCount reflects the last sample, so the pushed touch has to be sampled before it is
    // counted.
    input.SampleInput();
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_NO_THROW(input.GetTouch(0));
    EXPECT_THROW(input.GetTouch(1), std::out_of_range);
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

TEST(InputMouseTest, ClickBetweenTwoSamplesShowsDownThenUp) {
    Input input;
    input.SetMouseButton(0, true);
    input.SetMouseButton(0, false);
    input.SetMouseButton(1, true);
    input.SampleInput();
    // Button 0 was pressed and released before this sample, yet it reads as held for the whole
    // frame; the release is kept for the next one.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    input.SampleInput();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Down is true only in the frame of the press. Button 1 is still held but no longer newly
    // down.
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    input.SampleInput();
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Pressing a held button again is no news; unknown buttons are ignored.
    input.SetMouseButton(1, true);
    input.SetMouseButton(7, true);
    input.SampleInput();
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(7));
}

TEST(InputMouseTest, MouseXIsThisFramesHorizontalMovementInPixels) {
    Input input;
    input.SetMousePosition({100, 50});
    // This sample fixes the starting point, so the next one measures from (100, 50): 90 - 100 =
    // -10 and 70 - 50 = 20.
    input.SampleInput();
    input.SetMousePosition({90, 70});
    input.SampleInput();
    EXPECT_EQ(input.MousePosition(), Vec2(90, 70));
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), -10.0f);
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 20.0f);
    // No new position came in, so the movement falls back to 0 and does not repeat the last value.
    input.SampleInput();
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
    // Axis names are matched by case, and an unknown name throws rather than reading as 0.
    EXPECT_THROW(input.GetAxis("mouse x"), std::invalid_argument);
}

/// Records the touch phases that frame hooks see.
class PhaseRecorder : public engine::Component {
public:
    std::vector<TouchPhase> seen;
    void OnFrame() override {
        // The pointer is used straight away, so an Input must be added to the engine before the
        // first frame.
        Input* input = GetEngine().GetSystem<Input>();
        if (input->TouchCount() > 0) seen.push_back(input->GetTouch(0).phase);
    }
};

TEST(InputTouchTest, EngineSamplesBeforeFrameHooks) {
    engine::Engine engine(engine::TypeRegistry::Global());
    // The engine takes ownership, and the reference is kept for pushing events. SampleInput is
    // never called here by hand.
    Input& input = engine.AddSystem(std::make_unique<Input>());
    auto* recorder = engine.GetScene().CreateObject("Recorder")->AddComponent<PhaseRecorder>();
    input.PushTouch(0, TouchPhase::Began, {1, 1});
    input.PushTouch(0, TouchPhase::Ended, {1, 1});
    for (int frame = 0; frame < 3; ++frame) engine.Frame(1 / 60.0f);
    // Three frames give two phases: Began, then Ended, then an empty list that records nothing.
    // Sampling after the hooks would have shown the first hook no touch, and sampling twice a
    // frame would have lost a phase.
    EXPECT_EQ(recorder->seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

}  // namespace
