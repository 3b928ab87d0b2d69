/*
 * Checks how presses on UI buttons turn into calls on other components. Each scene is JSON text
 * holding a click counter and one or more buttons whose OnClick bindings point at it. A test loads
 * the scene, feeds mouse or touch state into the input system, steps the world so the UI sees it,
 * and reads the counter. Further cases cover malformed bindings, which must fail to load, and
 * overlapping buttons, where the counter's total tells which button took the press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Button;
using engine::TouchPhase;
using engine::Vec2;

/// The target of the bindings under test.
class ClickCounter : public engine::Component {
public:
    // Starts at zero with every loaded scene, because loading creates a new component.
    int Count = 0;
    void Bump() { ++Count; }
    void Add(int amount) { Count += amount; }
};

void RegisterCounter() {
    // The registry is global while SetUp runs before every test, so the static local makes the
    // registration happen once per process.
    static const bool registered = [] {
        engine::TypeRegistry::Global()
            .Add<ClickCounter>("UiTestClickCounter")
            .Operation("Bump", &ClickCounter::Bump)
            .Operation("Add", &ClickCounter::Add);
        return true;
    }();
    (void)registered;
}

std::string SceneWithButton(const std::string& onClick) {
    // The onClick text is pasted in unchecked as the value of OnClick, so it must be valid JSON.
    // The tests of bad bindings rely on it reaching the loader unchanged.
    return R"({"format": 1, "objects": [
      {"id": "counter", "name": "Counter", "components": [{"type": "UiTestClickCounter"}]},
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"id": "button", "name": "Button", "components": [
          {"type": "RectTransform", "SizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "OnClick": )" +
           onClick + R"(}]}]}]})";
}

const char* kBumpBinding =
    R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"}, "operation": "Bump"}])";

// The default 1080 x 1920 screen: canvas scale 1, the button spans (440, 910) - (640, 1010).
constexpr Vec2 kInside{540, 960};
// Ten pixels in from a corner of the button and far from kInside, so a press and its release can
// differ in position yet share the button.
constexpr Vec2 kOtherInside{630, 1000};
constexpr Vec2 kOutside{100, 100};

class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to come before Load, because the scene refers to the counter by its registered type
        // name.
        RegisterCounter();
        world_.Load(SceneWithButton(kBumpBinding));
    }

    engine::Input& Input() { return *world_.Engine().GetSystem<engine::Input>(); }
    // Looked up by id on each call, so it reads the counter of the scene loaded last.
    int Clicks() { return world_.Get<ClickCounter>("counter").Count; }
    Button& TheButton() { return world_.Get<Button>("button"); }

    // The position is set before the button state and both before the step, so a single frame sees
    // the press at the right place.
    void MouseDown(Vec2 at) {
        Input().SetMousePosition(at);
        Input().SetMouseButton(0, true);
        world_.Step();
    }
    void MouseUp(Vec2 at) {
        Input().SetMousePosition(at);
        Input().SetMouseButton(0, false);
        world_.Step();
    }
    void Finger(TouchPhase phase, Vec2 at) {
        // Touch id 3 keeps these touches apart from touch 0, which the mirrored mouse test uses.
        Input().PushTouch(3, phase, at);
        world_.Step();
    }

    testing_support::TestWorld world_;
};

struct PressCase {
    const char* name;
    bool touch;
    Vec2 pressAt;
    Vec2 releaseAt;
    // Both hooks may be empty. Run tests them first, since calling an empty std::function throws.
    std::function<void(ButtonTest&, Button&)> beforePress;
    std::function<void(ButtonTest&, Button&)> beforeRelease;
    int expectedClicks;
};

class ButtonPressTest : public ButtonTest {
protected:
    // Plays one press and release, each in a frame of its own. The beforeRelease hook runs between
    // them, which is how a case changes the button while it is held.
    void Run(const PressCase& c) {
        if (c.beforePress) c.beforePress(*this, TheButton());
        if (c.touch) {
            Finger(TouchPhase::Began, c.pressAt);
            if (c.beforeRelease) c.beforeRelease(*this, TheButton());
            Finger(TouchPhase::Ended, c.releaseAt);
        } else {
            MouseDown(c.pressAt);
            if (c.beforeRelease) c.beforeRelease(*this, TheButton());
            MouseUp(c.releaseAt);
        }
        // Extra frames, so that a click delivered late or a second time still shows up in the
        // count.
        world_.Step(3);
    }
};

TEST_F(ButtonPressTest, ClicksOnlyForAPressThatStartsAndEndsOnAnInteractiveButton) {
    // Three separate ways to make a button unresponsive: switching off the component, switching
    // off its whole object, and clearing the Interactable flag.
    auto disable = [](ButtonTest&, Button& button) { button.SetEnabled(false); };
    auto deactivate = [](ButtonTest&, Button& button) { button.Owner().SetActive(false); };
    auto lock = [](ButtonTest&, Button& button) { button.Interactable = false; };
    const PressCase cases[] = {
        {"mouse inside", false, kInside, kOtherInside, {}, {}, 1},
        {"touch inside", true, kInside, kOtherInside, {}, {}, 1},
        {"mouse released outside", false, kInside, kOutside, {}, {}, 0},
        {"touch released outside", true, kInside, kOutside, {}, {}, 0},
        {"pressed outside, released inside", false, kOutside, kInside, {}, {}, 0},
        {"disabled button", false, kInside, kInside, disable, {}, 0},
        {"inactive object", true, kInside, kInside, deactivate, {}, 0},
        {"not interactable", false, kInside, kInside, lock, {}, 0},
        {"disabled while held", false, kInside, kInside, {}, disable, 0},
        {"deactivated while held", true, kInside, kInside, {}, deactivate, 0},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case: the hooks alter the button for good, and the count has to
        // start from zero again.
        world_.Load(SceneWithButton(kBumpBinding));
        Run(c);
        EXPECT_EQ(Clicks(), c.expectedClicks);
    }
}

TEST_F(ButtonTest, CanceledTouchDropsThePress) {
    Finger(TouchPhase::Began, kInside);
    Finger(TouchPhase::Canceled, kInside);
    // No Ended follows the cancel, and further idle frames must not produce a click either.
    world_.Step(2);
    EXPECT_EQ(Clicks(), 0);
    // The next press is a fresh one.
    Finger(TouchPhase::Began, kInside);
    Finger(TouchPhase::Ended, kInside);
    world_.Step();
    EXPECT_EQ(Clicks(), 1);
}

// The window reports a mouse press both as the mouse and as the first touch.
TEST_F(ButtonTest, MouseMirroredAsTouchClicksOnce) {
    // Pushed without a step of its own, so the touch and the mouse press arrive in the same frame.
    // Handling them as two presses would give a count of 2.
    Input().PushTouch(0, TouchPhase::Began, kInside);
    MouseDown(kInside);
    Input().PushTouch(0, TouchPhase::Ended, kInside);
    MouseUp(kInside);
    world_.Step(3);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ButtonTest, BindingPassesItsArgumentAndClickedFollowsTheBindings) {
    // The second binding has a null target and an operation that is registered nowhere. The scene
    // must still load, and the click must still reach the first binding.
    world_.Load(SceneWithButton(
        R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"},
             "operation": "Add", "argument": 5},
            {"target": null, "operation": "Anything"}])"));
    // The start value tells two failures apart: -1 means Clicked was never raised, 0 means it was
    // raised before the bindings ran.
    int countWhenRaised = -1;
    // Subscribed after Load, since loading replaces the button and the subscription belongs to the
    // new one.
    TheButton().Clicked.Subscribe([&] { countWhenRaised = Clicks(); });
    MouseDown(kInside);
    MouseUp(kInside);
    EXPECT_EQ(Clicks(), 5);
    EXPECT_EQ(countWhenRaised, 5);
}

TEST_F(ButtonTest, BadBindingsAreLoadErrorsThatNameTheProblem) {
    struct Case {
        const char* onClick;
        const char* fragment;
    };
    // Each entry breaks one rule: an unknown operation, a target without a component, an unknown
    // object, a missing argument, an unwanted argument, an unknown key, and an element that is not
    // an object.
    const Case cases[] = {
        {R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"},
              "operation": "Nope"}])",
         "has no operation \"Nope\""},
        {R"([{"target": {"ref": "counter"}, "operation": "Bump"}])", "\"component\""},
        {R"([{"target": {"ref": "ghost", "component": "UiTestClickCounter"},
              "operation": "Bump"}])",
         "ghost"},
        {R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"},
              "operation": "Add"}])",
         "needs an \"argument\""},
        {R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"},
              "operation": "Bump", "argument": 1}])",
         "takes no argument"},
        {R"([{"target": {"ref": "counter", "component": "UiTestClickCounter"},
              "operation": "Bump", "when": "now"}])",
         "unknown key \"when\""},
        {R"(["Bump"])", "expected a binding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onClick);
        try {
            world_.Load(SceneWithButton(c.onClick), "bad");
            // Reached when Load does not throw. The failure is recorded without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::SceneLoadError& error) {
            std::string message = error.what();
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
            // The message must also name the property, so that an author can find the faulty place
            // in a scene file.
            EXPECT_NE(message.find("OnClick"), std::string::npos) << message;
        }
    }
}

/// A button object of `size` at the screen centre that adds `amount` to the counter.
std::string AddingButton(const std::string& id, int size, int amount) {
    // The amount doubles as the button's signature: the counter's total shows which button was
    // pressed.
    std::string binding = R"({"target": {"ref": "counter", "component": "UiTestClickCounter"},)"
                          R"( "operation": "Add", "argument": )" +
                          std::to_string(amount) + "}";
    // The button gets no Image, so these cases also show that it takes presses without one.
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [)" +
           R"({"type": "RectTransform", "SizeDelta": [)" + std::to_string(size) + ", " +
           std::to_string(size) + "]}, " + R"({"type": "Button", "OnClick": [)" + binding + "]}]}";
}

// Buttons centred on the screen: on the "top" canvas (sort order 5, first in the file) a small
// one drawn over a larger earlier sibling; on the "bottom" canvas (sort order 0) a large one.
const std::string kOverlapScene =
    R"({"format": 1, "objects": [
      {"id": "counter", "name": "Counter", "components": [{"type": "UiTestClickCounter"}]},
      {"id": "top", "name": "Top", "components": [{"type": "Canvas", "SortOrder": 5}],
       "children": [)" +
    AddingButton("top-under", 300, 10) + ", " + AddingButton("top-over", 100, 100) + R"(]},
      {"id": "bottom", "name": "Bottom", "components": [{"type": "Canvas"}], "children": [)" +
    AddingButton("bottom-button", 1000, 1) + "]}]}";

// The buttons add 1, 10 and 100, so a press that reached two of them would show as a sum such as
// 110 instead of a single amount.
TEST_F(ButtonTest, TopmostInteractiveButtonTakesThePress) {
    struct Case {
        const char* name;
        // Runs after the scene is loaded and before the press; it may be empty.
        std::function<void(testing_support::TestWorld&)> prepare;
        Vec2 at;
        int expected;
    };
    // Half widths around x = 540 are 50, 150 and 500. An offset of 120 therefore misses the small
    // button but hits the larger one on the same canvas, and 400 leaves just the button of the
    // lower canvas.
    const Case cases[] = {
        {"later sibling over earlier", {}, kInside, 100},
        {"higher sort order canvas over the other", {}, {540 + 120, 960}, 10},
        {"only the lower canvas there", {}, {540 + 400, 960}, 1},
        {"a locked button lets the press through",
         [](testing_support::TestWorld& world) {
             world.Get<Button>("top-over").Interactable = false;
         },
         kInside, 10},
        {"sort order flips the canvases",
         [](testing_support::TestWorld& world) {
             world.Get<engine::Canvas>("bottom").SortOrder = 9;
         },
         kInside, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world_.Load(kOverlapScene);
        if (c.prepare) c.prepare(world_);
        MouseDown(c.at);
        MouseUp(c.at);
        EXPECT_EQ(Clicks(), c.expected);
    }
}

}  // namespace
