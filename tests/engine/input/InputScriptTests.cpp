/*
 * Covers the path of a scripted input from JSON text to the frame it acts in. Parsing must sort
 * touches by time, fill in what an entry leaves out and refuse bad entries with a short message
 * that says where the fault is. The last test hands a parsed script to an InputScriptPlayer, which
 * pushes due touches into an Input and gives out due calls as the frame time advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

using engine::InputScript;
using engine::InputScriptError;
using engine::TouchPhase;
using engine::Vec2;

TEST(InputScriptTest, ParsesTouchesInTimeOrderAndKeepsCallsRaw) {
    // The entries are out of time order on purpose, and most leave out "finger", which then counts
    // as finger 0.
    InputScript script = InputScript::Parse(R"([
        {"t": 1.0, "touch": "ended", "x": 30, "y": 40},
        {"t": 0.5, "touch": "began", "x": 10, "y": 20},
        {"t": 0.5, "touch": "moved", "x": 30, "y": 40},
        {"t": 0.7, "touch": "stationary"},
        {"t": 0.6, "touch": "began", "x": 1, "y": 2, "finger": 2},
        {"t": 0.8, "touch": "canceled", "x": 1.5, "y": 2, "finger": 2},
        {"t": 3, "call": {"ref": "ui", "component": "UIManager", "operation": "NextLevel"}}
    ])");
    struct Expected {
        double time;
        int finger;
        TouchPhase phase;
        Vec2 position;
        // Index of the entry in the source array, which still points at the right place after
        // sorting.
        std::size_t entry;
    };
    // The two touches at 0.5 keep their file order, so the finger begins before it moves. The
    // stationary entry at 0.7 has no position and takes (30, 40) from that finger's last move,
    // although finger 2 began in between.
    std::vector<Expected> expected{
        {0.5, 0, TouchPhase::Began, {10, 20}, 1},     {0.5, 0, TouchPhase::Moved, {30, 40}, 2},
        {0.6, 2, TouchPhase::Began, {1, 2}, 4},       {0.7, 0, TouchPhase::Stationary, {30, 40}, 3},
        {0.8, 2, TouchPhase::Canceled, {1.5f, 2}, 5}, {1.0, 0, TouchPhase::Ended, {30, 40}, 0},
    };
    // Stops the test on a wrong count, since the loop below indexes both lists by the same number.
    ASSERT_EQ(script.Touches().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const InputScript::TouchEvent& event = script.Touches()[i];
        SCOPED_TRACE("touch " + std::to_string(i));
        EXPECT_DOUBLE_EQ(event.time, expected[i].time);
        EXPECT_EQ(event.fingerId, expected[i].finger);
        EXPECT_EQ(event.phase, expected[i].phase);
        EXPECT_EQ(event.position, expected[i].position);
        EXPECT_EQ(event.entry, expected[i].entry);
    }
    ASSERT_EQ(script.Calls().size(), 1u);
    EXPECT_EQ(script.Calls()[0].call["operation"], "NextLevel");
    EXPECT_EQ(script.Calls()[0].entry, 6u);
}

TEST(InputScriptTest, BadInputGivesAnErrorNamingTheEntry) {
    struct Case {
        const char* text;
        // Only a part of the expected error text; the check looks for it anywhere in the message.
        const char* message;
    };
    // Most cases break one rule of a single entry. 1e300 is a valid double but too large for a
    // float position, so it is an entry error, while 1e400 overflows already in the JSON parser
    // and names no entry. The last cases have well-formed entries and fail only when the state of
    // the finger is followed through time.
    const Case cases[] = {
        {R"({"t": 1})", "must be a JSON array"},
        {R"([{"t": 1, "touch": "began", "x": 1, "y": 2)", "not valid JSON"},
        {R"([5])", "entry [0]: must be an object"},
        {R"([{"touch": "began", "x": 1, "y": 2}])", "entry [0]: missing \"t\""},
        {R"([{"t": "soon", "touch": "began", "x": 1, "y": 2}])",
         "entry [0]: \"t\" must be a number"},
        {R"([{"t": -1, "touch": "began", "x": 1, "y": 2}])", "entry [0]: \"t\" must be 0 or more"},
        {R"([{"t": 0, "touch": "tap", "x": 1, "y": 2}])", "entry [0]: unknown touch phase \"tap\""},
        {R"([{"t": 0, "touch": "Began", "x": 1, "y": 2}])", "unknown touch phase"},
        {R"([{"t": 0, "touch": 3, "x": 1, "y": 2}])", "\"touch\" must be a phase name"},
        {R"([{"t": 0, "touch": "began", "x": "1", "y": 2}])", "entry [0]: \"x\" must be a number"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 1e300}])", "\"y\" is out of range"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 1e400}])", "not valid JSON: number overflow"},
        {R"([{"t": 1e400, "call": {}}])", "not valid JSON: number overflow"},
        {R"([{"t": 0, "touch": "began", "x": 1}])", "both \"x\" and \"y\""},
        {R"([{"t": 0, "touch": "moved"}])", "a moved touch needs \"x\" and \"y\""},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 2, "finger": 1.5}])", "\"finger\" must be"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 2, "finger": -1}])", "\"finger\" must be"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 2, "fingr": 1}])", "unknown key \"fingr\""},
        {R"([{"t": 0}])", "entry [0]: needs exactly one of"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 2, "call": {}}])", "needs exactly one of"},
        {R"([{"t": 0, "call": "NextLevel"}])", "\"call\" must be an object"},
        {R"([{"t": 0, "call": {}, "x": 1}])", "unknown key \"x\" in a call entry"},
        {R"([{"t": 0, "touch": "began", "x": 1, "y": 2},
             {"t": 1, "touch": "began", "x": 1, "y": 2}])",
         "entry [1]: finger 0 began while already down"},
        {R"([{"t": 0, "touch": "moved", "x": 1, "y": 2}])",
         "entry [0]: finger 0 moved while not down"},
        // Time order decides, not file order: the end comes before the beginning here.
        {R"([{"t": 2, "touch": "began", "x": 1, "y": 2},
             {"t": 1, "touch": "ended", "x": 1, "y": 2}])",
         "entry [1]: finger 0 ended while not down"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.text);
        try {
            InputScript::Parse(item.text);
            // Notes the failure without leaving the loop, so the remaining cases still run. An
            // exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const InputScriptError& error) {
            EXPECT_NE(std::string(error.what()).find(item.message), std::string::npos)
                << error.what();
        }
    }
}

TEST(InputScriptTest, DeepOrLongValuesGiveOneShortLine) {
    // 100000 nested arrays inside a call, which must end in an ordinary error and not exhaust the
    // stack.
    std::string deep = R"([{"t": 0, "call": {"ref": )" + std::string(100000, '[') +
                       std::string(100000, ']') + "}}]";
    std::string longKey = R"([{"t": 0, "touch": "began", "x": 1, "y": 2, "a\n\u001b[2J)" +
                          std::string(100000, 'k') + R"(": 1}])";
    std::string longValue = R"([{"t": 0, "touch": ")" + std::string(100000, 'p') + R"(", "x": 1, "y": 2}])";
    // With the outer two this is 302 levels, below the limit of 512. It therefore parses, and
    // fails later because the entry is not an object; the message shortens the nested value to
    // [[...]].
    std::string shallowArray = R"([[)" + std::string(300, '[') + std::string(300, ']') + "]]";
    const std::pair<std::string, const char*> cases[] = {
        {deep, "not valid JSON: arrays and objects nested deeper than 512"},
        {longKey, "unknown key \"a\\n\\x1b[2Jkkk"},
        {longValue, "unknown touch phase \"ppp"},
        {shallowArray, "entry [0]: must be an object, got [[...]]"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            InputScript::Parse(text);
            ADD_FAILURE() << "no error";
        } catch (const InputScriptError& error) {
            std::string message = error.what();
            // Cut to 200 characters, so that a failure with an overlong message does not flood the
            // output.
            SCOPED_TRACE(message.substr(0, 200));
            EXPECT_NE(message.find(expected), std::string::npos);
            EXPECT_LE(message.size(), 503u);
            // Allows printable ASCII only, which rules out line breaks and terminal control codes
            // taken from the input.
            for (char c : message) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
        }
    }
}

TEST(InputScriptTest, LoadNamesAMissingFile) {
    try {
        InputScript::Load("/nonexistent/input.json");
        FAIL() << "no error";
    } catch (const InputScriptError& error) {
        // The path must appear in the message, as there is no entry to point at.
        EXPECT_NE(std::string(error.what()).find("/nonexistent/input.json"), std::string::npos);
    }
}

TEST(InputScriptPlayerTest, PushesWhatIsDueByEachFrameTimeOnce) {
    engine::InputScriptPlayer player(InputScript::Parse(R"([
        {"t": 0.5, "touch": "began", "x": 540, "y": 400},
        {"t": 0.5, "call": {"operation": "NextLevel"}},
        {"t": 0.6, "touch": "ended", "x": 540, "y": 400}
    ])"));
    engine::Input input;
    // Frame times summed from 0.02f fall just short of 0.5 at frame 25; it still counts.
    const float frameLength = 0.02f;
    // 0.02f is slightly below 0.02, so 25 steps give about 0.49999999. A plain comparison with 0.5
    // would act one frame late, at 26.
    double time = 0.0;
    // -1 means not seen yet; the call check in the loop relies on it to notice a second hand-out.
    int beganFrame = -1;
    int endedFrame = -1;
    int callFrame = -1;
    for (int frame = 1; frame <= 40; ++frame) {
        time += frameLength;
        // Touches go in before SampleInput, so they show in the sample of the same frame.
        player.PushDueTouches(input, time);
        if (!player.TakeDueCalls(time).empty()) {
            EXPECT_EQ(callFrame, -1) << "call handed out twice";
            callFrame = frame;
        }
        input.SampleInput();
        // Before the touch begins and after it ends the list is empty, and GetTouch(0) would
        // throw.
        if (input.TouchCount() == 0) continue;
        if (input.GetTouch(0).phase == TouchPhase::Began) beganFrame = frame;
        if (input.GetTouch(0).phase == TouchPhase::Ended) endedFrame = frame;
    }
    EXPECT_EQ(beganFrame, 25);
    EXPECT_EQ(callFrame, 25);
    // 30 steps also fall just short of 0.6 and still count. In the frames between, the finger is
    // held and neither variable changes.
    EXPECT_EQ(endedFrame, 30);
    EXPECT_TRUE(player.Finished());
}

}  // namespace
