/*
 * Checks that touches and calls noted by an InputRecorder come back unchanged when its text is
 * read as an InputScript. Pushed touches wait until Stamp gives them a frame time, so the tests
 * push first and stamp after, as a frame loop would. The last test covers writing to disk, both
 * over an existing file and to a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputScript.h"
#include "engine/services/TempFolder.h"

namespace {

using engine::InputRecorder;
using engine::InputScript;
using engine::TouchPhase;

/// A recorded touch as the replaying script sees it.
struct Replayed {
    double time;
    int fingerId;
    TouchPhase phase;
    float x, y;
    // Compares exactly, with no tolerance, so a position such as 290.1f must come back from the
    // text as the very same float.
    bool operator==(const Replayed&) const = default;
};

// Goes through the text form rather than the recorder's own state, so each comparison covers the
// writer and the parser together. A recording that the parser rejects throws here and fails the
// test.
std::vector<Replayed> Replay(const InputRecorder& recorder) {
    InputScript script = InputScript::Parse(recorder.ToText());
    std::vector<Replayed> touches;
    for (const auto& touch : script.Touches()) {
        touches.push_back(
            {touch.time, touch.fingerId, touch.phase, touch.position.x, touch.position.y});
    }
    return touches;
}

TEST(InputRecorderTest, StampsEachFramesTouchesWithItsTimeAndReplaysThem) {
    InputRecorder recorder;
    // A quarter and its multiples are exact in binary, so the times can be compared with ==.
    const double frame = 0.25;
    recorder.Stamp(frame);  // nothing pushed: nothing written
    recorder.PushTouch(0, TouchPhase::Began, {270.25f, 300});
    recorder.Stamp(2 * frame);
    // Several moves of one finger between two samples: only the last position matters.
    recorder.PushTouch(0, TouchPhase::Moved, {280, 300});
    recorder.PushTouch(0, TouchPhase::Moved, {290.1f, 301});
    // Stationary adds no entry of its own. Finger 0 gets one Moved at 290.1, and the earlier 280
    // is gone.
    recorder.PushTouch(0, TouchPhase::Stationary, {290.1f, 301});
    recorder.PushTouch(3, TouchPhase::Began, {10, 20});
    recorder.Stamp(3 * frame);
    recorder.PushTouch(0, TouchPhase::Ended, {290.1f, 301});
    recorder.PushTouch(3, TouchPhase::Canceled, {10, 20});
    recorder.Stamp(4 * frame);
    recorder.PushTouch(0, TouchPhase::Began, {5, 5});
    // A frame time summed from float frame lengths is written to the microsecond.
    recorder.Stamp(0.30000001564621925 + 1.0);
    recorder.PushTouch(0, TouchPhase::Ended, {5, 5});  // never sampled: never reached the game

    // Entries of one frame keep the order in which they were pushed. The time 1.3000000156 rounds
    // to 1.3, and the final Ended is missing because no Stamp followed it.
    EXPECT_EQ(Replay(recorder), (std::vector<Replayed>{
                                    {2 * frame, 0, TouchPhase::Began, 270.25f, 300},
                                    {3 * frame, 0, TouchPhase::Moved, 290.1f, 301},
                                    {3 * frame, 3, TouchPhase::Began, 10, 20},
                                    {4 * frame, 0, TouchPhase::Ended, 290.1f, 301},
                                    {4 * frame, 3, TouchPhase::Canceled, 10, 20},
                                    {1.3, 0, TouchPhase::Began, 5, 5},
                                }));
}

TEST(InputRecorderTest, WritesOnlyWhatInputWouldTakeSoTheScriptAlwaysLoads) {
    InputRecorder recorder;
    recorder.PushTouch(1, TouchPhase::Moved, {1, 1});   // not down: dropped
    recorder.PushTouch(1, TouchPhase::Ended, {1, 1});   // not down: dropped
    recorder.PushTouch(0, TouchPhase::Began, {2, 2});
    recorder.PushTouch(0, TouchPhase::Began, {3, 3});   // already down: a move
    recorder.PushTouch(0, TouchPhase::Ended, {3, 3});
    recorder.PushTouch(0, TouchPhase::Began, {4, 4});   // a new contact of the same finger
    recorder.Stamp(0.5);
    // All four share one frame time, so their order alone carries the sequence. The second Began
    // has to be written as a move, since the script parser refuses a finger that begins while
    // already down.
    EXPECT_EQ(Replay(recorder), (std::vector<Replayed>{{0.5, 0, TouchPhase::Began, 2, 2},
                                                       {0.5, 0, TouchPhase::Moved, 3, 3},
                                                       {0.5, 0, TouchPhase::Ended, 3, 3},
                                                       {0.5, 0, TouchPhase::Began, 4, 4}}));
}

TEST(InputRecorderTest, KeepsCallsWithTheirFrameTime) {
    InputRecorder recorder;
    engine::Json call = {{"ref", "ui"}, {"component", "UIManager"}, {"operation", "NextLevel"}};
    recorder.PushTouch(0, TouchPhase::Began, {1, 2});
    recorder.Stamp(3.0);
    // A call brings its own time and needs no Stamp. The touch was written by the Stamp before it,
    // so the recorder now holds two entries, one of each kind.
    recorder.RecordCall(3.0, call);
    InputScript script = InputScript::Parse(recorder.ToText());
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].time, 3.0);
    EXPECT_EQ(script.Calls()[0].call, call);
    EXPECT_EQ(script.Touches().size(), 1u);
    EXPECT_EQ(recorder.EntryCount(), 2u);
}

TEST(InputRecorderTest, SavesWholeOrLeavesTheOldFile) {
    TempFolder folder;
    InputRecorder recorder;
    recorder.PushTouch(0, TouchPhase::Began, {1, 2});
    recorder.Stamp(0.25);
    std::filesystem::path file = folder.Path() / "run.json";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before Save replaces it.
    std::ofstream(file) << "old";

    ASSERT_TRUE(recorder.Save(file));
    EXPECT_EQ(folder.Read("run.json"), recorder.ToText());
    // Reads the file back from disk, to show that the saved text is also a valid script.
    EXPECT_EQ(InputScript::Load(file).Touches().size(), 1u);

    // A folder in the way of the file: refused, with a reason, and nothing else touched.
    std::filesystem::create_directory(folder.Path() / "taken");
    std::string why;
    EXPECT_FALSE(recorder.Save(folder.Path() / "taken", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "taken"));
    // Counts the direct entries of the folder only. The two are run.json and the folder "taken"; a
    // leftover from either save would make it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2);  // no temporary left behind
}

}  // namespace
