/*
 * Checks what UI images put into the draw list, and that UI components can be set up from a scene
 * file. The fixture holds a canvas at scale 1; tests add images, and each look at the quads first
 * steps the world one frame so that the list reflects the latest changes. Quad corners are in
 * screen pixels. The final test loads one JSON scene and compares the fields of its components
 * with the text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "UiTestHelpers.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::Image;
using engine::UiQuad;

class ImageTest : public testing::Test {
protected:
    void SetUp() override {
        canvas_ = world_.Scene().CreateObject("Canvas");
        // Images are drawn as part of a canvas, so each test hangs its images below this object or
        // below a canvas of its own.
        canvas_->AddComponent<engine::Canvas>();
    }

    /// An image at the screen centre, `size` reference pixels, pivot at its left edge.
    Image& AddImage(engine::SceneObject* parent, const char* name, engine::Vec2 size = {400, 100}) {
        ui_test::RectSettings settings;
        settings.size = size;
        // With the left edge as pivot at screen (540, 960), the default 400 x 100 image covers x
        // 540 to 940 and y 910 to 1010. Cropping or scaling then moves the right edge alone.
        settings.pivot = {0, 0.5f};
        return *ui_test::AddRect(world_.Scene(), parent, name, settings)
                    .Owner()
                    .AddComponent<Image>();
    }

    // Steps a frame before reading, so call it again after every change to an image. The result
    // refers to the UI system's own list and not to a snapshot kept for the test.
    const std::vector<UiQuad>& Quads() {
        world_.Step();
        return world_.Engine().GetSystem<engine::UiSystem>()->DrawList().quads;
    }

    testing_support::TestWorld world_;  // 1080 x 1920: canvas scale 1
    engine::SceneObject* canvas_ = nullptr;
};

TEST_F(ImageTest, FillAmountCropsTheQuadAndItsTextureFromTheLeft) {
    struct Case {
        float fill;
        float expectedRight;  // screen x of the quad's right edge; the left edge is 540
        float expectedU;
    };
    // The right edge is 540 + 400 * fill with fill clamped to 1: 0.25 gives 640, and 1.5 gives the
    // same 940 as 1. The texture is cropped by the same share, so it is cut off and not squeezed.
    const Case cases[] = {
        {1.0f, 940, 1.0f},
        {0.25f, 640, 0.25f},
        {1.5f, 940, 1.0f},
        {0.5f, 740, 0.5f},
    };
    Image& image = AddImage(canvas_, "Bar");
    image.Sprite = std::make_shared<engine::Texture2D>(4, 4);
    image.Color = {0, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        image.FillAmount = c.fill;
        const auto& quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].min, engine::Vec2(540, 910));
        EXPECT_FLOAT_EQ(quads[0].max.x, c.expectedRight);
        EXPECT_FLOAT_EQ(quads[0].max.y, 1010);
        EXPECT_EQ(quads[0].uvMin, engine::Vec2(0, 0));
        EXPECT_FLOAT_EQ(quads[0].uvMax.x, c.expectedU);
        EXPECT_FLOAT_EQ(quads[0].uvMax.y, 1);
        // Compares pointers: the quad refers to the same texture object as the image.
        EXPECT_EQ(quads[0].texture, image.Sprite);
        EXPECT_EQ(quads[0].color, image.Color);
    }
    // Nothing to show means no quad at all, not one of zero width. NaN has its own case because
    // every ordered comparison with it is false, so a plain test for fill <= 0 would let it
    // through.
    for (float empty : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        image.FillAmount = empty;
        EXPECT_TRUE(Quads().empty()) << empty;
    }
}

TEST_F(ImageTest, ScaleShrinksTheBarAboutItsPivot) {
    Image& image = AddImage(canvas_, "Bar");
    // Half of 400 is 200, measured from the pivot at 540, so the right edge moves to 740 while the
    // left one stays.
    image.Owner().SetLocalScale({0.5f, 1, 1});  // how the progress bar shows its ratio
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), 1u);
    // An image without a sprite still gives a quad, with a null texture.
    EXPECT_EQ(quads[0].texture, nullptr);
    EXPECT_EQ(quads[0].min, engine::Vec2(540, 910));
    EXPECT_EQ(quads[0].max, engine::Vec2(740, 1010));
    // A zero scale on one axis leaves no area, and the quad is dropped.
    image.Owner().SetLocalScale({0, 1, 1});
    EXPECT_TRUE(Quads().empty());
}

TEST_F(ImageTest, DrawOrderIsCanvasSortOrderThenParentsBeforeChildren) {
    engine::SceneObject* overlay = world_.Scene().CreateObject("Overlay");
    // Created after the other canvas, but its image is also added before the others. The sort
    // order, not the order of creation, must put that image last.
    overlay->AddComponent<engine::Canvas>()->SortOrder = 1;
    Image& onTop = AddImage(overlay, "OnTop");
    Image& parent = AddImage(canvas_, "Parent");
    Image& child = AddImage(&parent.Owner(), "Child", {10, 10});
    Image& sibling = AddImage(canvas_, "Sibling");
    Image& hidden = AddImage(canvas_, "Hidden");
    Image& off = AddImage(canvas_, "Off");
    // Enabled itself, but it must vanish together with its inactive parent.
    AddImage(&hidden.Owner(), "UnderHidden");
    hidden.Owner().SetActive(false);
    off.SetEnabled(false);
    // A child comes directly after its parent and before the parent's next sibling. The three
    // hidden or disabled images are missing on purpose.
    const Image* expected[] = {&parent, &child, &sibling, &onTop};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Quads do not name their image, so each image gets its own shade of red to recognise it
        // by. The cast is allowed because the images themselves are not const.
        const_cast<Image*>(expected[i])->Color = {static_cast<float>(i) / 10, 0, 0, 1};
    }
    const auto& quads = Quads();
    ASSERT_EQ(quads.size(), std::size(expected));
    for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].color, expected[i]->Color);

    // A disabled canvas draws nothing, and its tree nothing either.
    overlay->GetComponent<engine::Canvas>()->SetEnabled(false);
    // The overlay's one image is gone; parent, child and sibling remain.
    EXPECT_EQ(Quads().size(), 3u);
}

// Every UI setting is reachable from a scene file: enums by member name, the sprite by the
// name of a "textures" asset.
TEST(UiSceneFileTest, LoadsEveryUiSetting) {
    testing_support::TestWorld world;
    // The text "bar" names both a texture asset and an object. The two are looked up separately
    // and do not clash.
    world.Load(R"({"format": 1,
      "assets": {"textures": {"bar": {"color": [1, 0, 0, 1], "size": [2, 2]}}},
      "objects": [
        {"id": "canvas", "name": "Canvas", "components": [
          {"type": "Canvas", "ReferenceResolution": [720, 1280], "ScaleMode": "MatchWidthOrHeight",
           "MatchWidthOrHeight": 1, "ScaleFactor": 2, "SortOrder": 3}],
         "children": [
          {"id": "bar", "name": "Bar", "scale": [0.5, 1, 1], "components": [
            {"type": "RectTransform", "AnchoredPosition3D": [1, 2, 3], "SizeDelta": [10, 20],
             "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0, 1]},
            {"type": "Image", "Color": [0, 0, 1], "Sprite": "bar", "FillAmount": 0.5},
            {"type": "Text", "Value": "%", "FontSize": 50, "Color": [1, 1, 0, 0.5],
             "Horizontal": "Right", "Vertical": "Bottom", "FontPath": ""}]}]}]})");
    const auto& canvas = world.Get<engine::Canvas>("canvas");
    EXPECT_EQ(canvas.ReferenceResolution, engine::Vec2(720, 1280));
    EXPECT_EQ(canvas.ScaleMode, engine::CanvasScaleMode::MatchWidthOrHeight);
    EXPECT_EQ(canvas.MatchWidthOrHeight, 1);
    EXPECT_EQ(canvas.ScaleFactor, 2);
    EXPECT_EQ(canvas.SortOrder, 3);
    const auto& rect = world.Get<engine::RectTransform>("bar");
    EXPECT_EQ(rect.AnchoredPosition3D, engine::Vec3(1, 2, 3));
    EXPECT_EQ(rect.SizeDelta, engine::Vec2(10, 20));
    EXPECT_EQ(rect.AnchorMin, engine::Vec2(0, 0));
    EXPECT_EQ(rect.AnchorMax, engine::Vec2(1, 0));
    EXPECT_EQ(rect.Pivot, engine::Vec2(0, 1));
    // The scale is set on the object, outside its component list, and is read back through the
    // RectTransform.
    EXPECT_EQ(rect.LocalScale(), engine::Vec3(0.5f, 1, 1));
    const auto& image = world.Get<Image>("bar");
    // The file gives three colour numbers; the missing alpha becomes 1. The text below gives four
    // and keeps its 0.5.
    EXPECT_EQ(image.Color, engine::Rgba(0, 0, 1, 1));
    ASSERT_NE(image.Sprite, nullptr);
    // The image must share the scene's asset and not hold a texture of its own.
    EXPECT_EQ(image.Sprite, std::static_pointer_cast<engine::Texture2D>(
                                world.Scene().FindAsset("textures", "bar")));
    EXPECT_EQ(image.FillAmount, 0.5f);
    const auto& text = world.Get<engine::Text>("bar");
    EXPECT_EQ(text.Value, "%");
    EXPECT_EQ(text.FontSize, 50);
    EXPECT_EQ(text.Color, engine::Rgba(1, 1, 0, 0.5f));
    EXPECT_EQ(text.Horizontal, engine::HorizontalAlignment::Right);
    EXPECT_EQ(text.Vertical, engine::VerticalAlignment::Bottom);
}

}  // namespace
