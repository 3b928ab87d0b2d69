/*
 * Checks the arithmetic of UI layout, from a canvas's scale factor to the final screen rectangle
 * of nested elements. The first test feeds screens and settings straight into the scale
 * computation. The fixture then builds a canvas with a stretched panel on a 540 x 960 screen, and
 * tests hang further rects below it, comparing each one's own rect, in reference pixels around its
 * pivot, with its screen rect in pixels. No frame is stepped: layout is read back straight after
 * each change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestHelpers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using engine::Canvas;
using engine::CanvasScaleMode;
using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using ui_test::AddRect;
using ui_test::ExpectRectNear;
using ui_test::RectSettings;

struct ScaleCase {
    const char* name;
    Vec2 screen;
    CanvasScaleMode mode;
    // Weight between the width ratio at 0 and the height ratio at 1; the Shrink and constant cases
    // leave it at 0.
    float match;
    Vec2 reference;
    float expected;
};

TEST(CanvasScaleTest, ScaleFactorPerModeAndScreen) {
    // The ratios are screen over reference per axis. Shrink takes the smaller one: 1920 / 1080 =
    // 1.78 against 1080 / 1920 = 0.5625 gives 0.5625. For 2160 x 1920 the ratios are 2 and 1, and
    // a match of 0.5 gives the square root of 2, where a plain average would give 1.5. A zero size
    // on either side yields 1, so no element ends up with a zero or infinite scale.
    const ScaleCase cases[] = {
        {"reference screen", {1080, 1920}, CanvasScaleMode::Shrink, 0, {1080, 1920}, 1.0f},
        {"half size", {540, 960}, CanvasScaleMode::Shrink, 0, {1080, 1920}, 0.5f},
        {"landscape shrinks to height",
         {1920, 1080},
         CanvasScaleMode::Shrink,
         0,
         {1080, 1920},
         0.5625f},
        {"wide shrinks to height", {2160, 1920}, CanvasScaleMode::Shrink, 0, {1080, 1920}, 1.0f},
        {"match width", {2160, 1920}, CanvasScaleMode::MatchWidthOrHeight, 0, {1080, 1920}, 2.0f},
        {"match height", {2160, 1920}, CanvasScaleMode::MatchWidthOrHeight, 1, {1080, 1920}, 1.0f},
        {"match halfway is geometric",
         {2160, 1920},
         CanvasScaleMode::MatchWidthOrHeight,
         0.5f,
         {1080, 1920},
         std::sqrt(2.0f)},
        {"match clamps above 1",
         {2160, 1920},
         CanvasScaleMode::MatchWidthOrHeight,
         3,
         {1080, 1920},
         1.0f},
        {"constant", {540, 960}, CanvasScaleMode::ConstantPixelSize, 0, {1080, 1920}, 1.5f},
        {"zero reference falls back to 1", {1080, 1920}, CanvasScaleMode::Shrink, 0, {0, 0}, 1.0f},
        {"zero screen falls back to 1", {0, 0}, CanvasScaleMode::Shrink, 0, {1080, 1920}, 1.0f},
    };
    testing_support::TestWorld world;
    auto* canvas = world.Scene().CreateObject("Canvas")->AddComponent<Canvas>();
    // Set for the whole table to a value that no other mode should return; just the constant pixel
    // size case expects 1.5.
    canvas->ScaleFactor = 1.5f;
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One canvas serves all cases, so each case overwrites the mode, the match and the
        // reference.
        canvas->ScaleMode = c.mode;
        canvas->MatchWidthOrHeight = c.match;
        canvas->ReferenceResolution = c.reference;
        EXPECT_NEAR(canvas->ScaleFor(c.screen), c.expected, 1e-5f);
    }
}

// A 540 x 960 screen with the default 1080 x 1920 reference: scale 0.5, so the canvas rect is
// 1080 x 1920 reference pixels centred at screen (270, 480). "Panel" stretches over it less a
// 50 / 100 margin: 980 x 1720, screen rect (25, 50, 490, 860).
class RectLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        world_.Engine().GetScreen() = {540, 960};
        canvasObject_ = world_.Scene().CreateObject("Canvas");
        canvas_ = canvasObject_->AddComponent<Canvas>();
        RectSettings panel;
        panel.anchorMin = {0, 0};
        panel.anchorMax = {1, 1};
        // With stretched anchors the size is added to the span between them, so negative values
        // leave a margin: 1080 - 100 = 980 and 1920 - 200 = 1720.
        panel.size = {-100, -200};
        panel_ = &AddRect(world_.Scene(), canvasObject_, "Panel", panel);
    }

    testing_support::TestWorld world_;
    engine::SceneObject* canvasObject_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectTransform* panel_ = nullptr;
};

TEST_F(RectLayoutTest, StretchedPanelFollowsTheCanvas) {
    // The origin of an element's own rect is its pivot. For a centred pivot the rect starts at
    // minus half its size.
    ExpectRectNear(panel_->GetRect(), {-490, -860, 980, 1720});
    ExpectRectNear(panel_->ScreenRect(), {25, 50, 490, 860});
}

struct RectCase {
    const char* name;
    // Brace order in the table: lower anchor, upper anchor, pivot, size, anchored offset, scale.
    RectSettings settings;
    Rect expectedRect;    // own space
    Rect expectedScreen;  // pixels
};

TEST_F(RectLayoutTest, AnchorsPivotsSizesAndScalesInsideAParent) {
    // On screen the panel spans (25, 50) to (515, 910), and one reference pixel is half a screen
    // pixel. The first case starts at the panel's corner plus half its offset: 25 + 5 = 30 and 50
    // + 10 = 60. In the mirrored case the rect runs left from the centre at 270 to 220, and 220 is
    // reported as its minimum.
    const RectCase cases[] = {
        {"bottom-left anchor and pivot, offset",
         {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {1, 1, 1}},
         {0, 0, 100, 50},
         {30, 60, 50, 25}},
        {"top-right anchor and pivot",
         {{1, 1}, {1, 1}, {1, 1}, {200, 100}, {0, 0}, {1, 1, 1}},
         {-200, -100, 200, 100},
         {415, 860, 100, 50}},
        {"stretched across, size delta shrinks it",
         {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-80, 40}, {0, 0}, {1, 1, 1}},
         {-450, -20, 900, 40},
         {45, 470, 450, 20}},
        {"local scale works about the pivot",
         {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 100}, {0, 0}, {0.5f, 2, 1}},
         {0, -50, 200, 100},
         {25, 430, 50, 100}},
        {"off-centre pivot gives x = -pivot.x * width",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {100, 40}, {0, 0}, {1, 1, 1}},
         {-25, -30, 100, 40},
         {257.5f, 465, 50, 20}},
        {"mirrored scale still gives a sorted screen rect",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 40}, {0, 0}, {-1, 1, 1}},
         {0, 0, 100, 40},
         {220, 480, 50, 20}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = AddRect(world_.Scene(), &panel_->Owner(), c.name, c.settings);
        // The element's own scale does not enter its own rect: the scaled case still reports 200 x
        // 100 here and shows the scale in the screen rect alone.
        ExpectRectNear(rect.GetRect(), c.expectedRect);
        ExpectRectNear(rect.ScreenRect(), c.expectedScreen);
    }
}

TEST_F(RectLayoutTest, NestingGoesThroughEveryParentAndSkipsPlainObjects) {
    RectSettings corner{{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {2, 2, 1}};
    RectTransform& outer = AddRect(world_.Scene(), &panel_->Owner(), "Outer", corner);
    // A plain object in between shares its parent's frame.
    engine::SceneObject* plain = world_.Scene().CreateObject("Plain", &outer.Owner());
    // A large offset on purpose. Layout must ignore it, and the inner rect would land far away if
    // it were counted.
    plain->SetLocalPosition({500, 500, 0});
    RectSettings centred;
    centred.size = {20, 10};
    centred.anchored = {5, 0};
    RectTransform& inner = AddRect(world_.Scene(), plain, "Inner", centred);
    // Outer: pivot at screen (30, 60), scale 0.5 * 2 = 1; inner pivot at outer's centre
    // (50, 25) + (5, 0) in outer units.
    ExpectRectNear(outer.ScreenRect(), {30, 60, 100, 50});
    // The inner pivot is at 30 + 55 = 85 and 60 + 25 = 85 on screen. Its 20 x 10 size is centred
    // there, at a combined scale of 1.
    ExpectRectNear(inner.ScreenRect(), {75, 80, 20, 10});
    // Position is the pivot in screen pixels, not a corner of the rect.
    EXPECT_NEAR(inner.Position().x, 85, 1e-3f);
    EXPECT_NEAR(inner.Position().y, 85, 1e-3f);
}

TEST_F(RectLayoutTest, SetPositionPutsThePivotOnTheScreenPointAndKeepsZ) {
    RectSettings settings;
    // If the scale were wrongly divided out, the offset below would be about -113 instead of -340.
    settings.scale = {3, 3, 1};  // the element's own scale does not change where its pivot goes
    RectTransform& rect = AddRect(world_.Scene(), &panel_->Owner(), "Moved", settings);
    rect.AnchoredPosition3D.z = 7;
    // Just x and y are taken over; the depth of -4 is dropped in favour of the 7 set above.
    rect.SetPosition({100, 200, -4});
    EXPECT_NEAR(rect.Position().x, 100, 1e-3f);
    EXPECT_NEAR(rect.Position().y, 200, 1e-3f);
    EXPECT_EQ(rect.Position().z, 7);
    // Screen pixels are half a reference pixel here: (100 - 270) / 0.5 from the anchor point.
    EXPECT_NEAR(rect.AnchoredPosition3D.x, -340, 1e-3f);
    // Vertically (200 - 480) / 0.5, with the panel's centre as the anchor point.
    EXPECT_NEAR(rect.AnchoredPosition3D.y, -560, 1e-3f);
}

TEST_F(RectLayoutTest, CanvasDrivesItsOwnRectAndFollowsTheScreen) {
    auto* own = canvasObject_->AddComponent<RectTransform>();
    own->SizeDelta = {5, 5};  // ignored: the canvas covers the screen
    ExpectRectNear(own->GetRect(), {-540, -960, 1080, 1920});
    // The scale goes from 0.5 to 1, so the panel keeps its size in reference pixels and doubles on
    // screen, its margins growing from 25 and 50 to 50 and 100.
    world_.Engine().GetScreen() = {1080, 1920};
    ExpectRectNear(own->ScreenRect(), {0, 0, 1080, 1920});
    ExpectRectNear(panel_->ScreenRect(), {50, 100, 980, 1720});
    // A landscape window keeps the whole reference height on screen and widens the canvas.
    world_.Engine().GetScreen() = {1920, 1080};
    // The scale is 1080 / 1920 = 0.5625, so the width becomes 1920 / 0.5625 = 3413.33 reference
    // pixels. The expected numbers are rounded, hence the wider tolerance.
    ExpectRectNear(own->GetRect(), {-1706.6667f, -960, 3413.3333f, 1920}, 1e-2f);
}

// With no canvas above it, the anchors span nothing and the size delta alone gives 40 x 20. The
// centred pivot sits at the offset (10, 10) at scale 1, so the screen rect starts at 10 - 20 = -10
// and 10 - 10 = 0.
TEST(RectWithoutCanvasTest, HangsOffAnEmptyRectAtTheOrigin) {
    testing_support::TestWorld world;
    RectSettings settings;
    settings.anchorMin = {0, 0};
    settings.anchorMax = {1, 1};
    settings.size = {40, 20};
    settings.anchored = {10, 10};
    RectTransform& rect = AddRect(world.Scene(), nullptr, "Loose", settings);
    ExpectRectNear(rect.GetRect(), {-20, -10, 40, 20});
    ExpectRectNear(rect.ScreenRect(), {-10, 0, 40, 20});
}

}  // namespace
