/*
 * Checks that the draw list the UI system keeps between frames never goes stale. Two scenes are
 * used, and each case builds a new one, draws it, changes something and steps again. The first
 * test compares the kept list with that of a new UI system reading the same scene. The second
 * compares it with a scene that had the change from the start, and also steps further frames to
 * see that the result lasts. Changes reach the list through Step, so it has to run before the list
 * is read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestHelpers.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using engine::Image;
using engine::SceneObject;
using engine::UiQuad;

/// A canvas with a panel and two elements in it, and an element outside every canvas; each
/// draws one image of its own color.
struct UiWalkScene {
    // The panel is added before its children and "First" before "Second", an order that some cases
    // change. "Outside" starts without a Canvas, so "Stray" is not drawn until a case moves it or
    // gives its root a Canvas.
    UiWalkScene() {
        canvas_ = world_.Scene().CreateObject("Canvas");
        canvas_->AddComponent<engine::Canvas>();
        panel_ = AddElement(canvas_, "Panel", {0, 0}, {0.1f, 0.1f, 0.1f, 1});
        first_ = AddElement(panel_, "First", {-200, 0}, {1, 0, 0, 1});
        second_ = AddElement(panel_, "Second", {200, 0}, {0, 1, 0, 1});
        outsideRoot_ = world_.Scene().CreateObject("Outside");
        outside_ = AddElement(outsideRoot_, "Stray", {0, 300}, {0, 0, 1, 1});
    }

    // Elements have the default size of 100 x 100. The colours differ, which lets SameQuads tell
    // two elements apart. Cases call this as well, to add an element to a scene that has already
    // drawn.
    SceneObject* AddElement(SceneObject* parent, const char* name, engine::Vec2 at,
                            engine::Rgba color) {
        ui_test::RectSettings settings;
        settings.anchored = at;
        SceneObject& object = ui_test::AddRect(world_.Scene(), parent, name, settings).Owner();
        object.AddComponent<Image>()->Color = color;
        return &object;
    }

    // Returns the live list, which later frames change; copy it to keep a picture from before a
    // change.
    const std::vector<UiQuad>& Kept() {
        return world_.Engine().GetSystem<engine::UiSystem>()->DrawList().quads;
    }

    /// The draw list a UI system that never drew before makes of the scene as it is now.
    std::vector<UiQuad> Fresh() {
        // Attached to the engine but not one of its systems, so it has to be told to build its
        // list. The quads are returned by value because this system is gone when the function
        // ends.
        engine::UiSystem fresh;
        fresh.Attach(world_.Engine());
        fresh.RebuildDrawList();
        return fresh.DrawList().quads;
    }

    // The world owns the objects; the pointers below just refer into it. After a case destroys
    // one, its pointer must not be used once the next frame has run.
    testing_support::TestWorld world_;
    SceneObject* canvas_ = nullptr;
    SceneObject* panel_ = nullptr;
    SceneObject* first_ = nullptr;
    SceneObject* second_ = nullptr;
    SceneObject* outsideRoot_ = nullptr;
    SceneObject* outside_ = nullptr;
};

// The ASSERT on the size leaves this function only, not the calling test, and keeps the loop
// within both lists. Textures must be the same object, not merely hold equal pixels.
void ExpectSameQuads(const std::vector<UiQuad>& actual, const std::vector<UiQuad>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].min, expected[i].min);
        EXPECT_EQ(actual[i].max, expected[i].max);
        EXPECT_EQ(actual[i].uvMin, expected[i].uvMin);
        EXPECT_EQ(actual[i].uvMax, expected[i].uvMax);
        EXPECT_EQ(actual[i].texture, expected[i].texture);
        EXPECT_EQ(actual[i].color, expected[i].color);
    }
}

// Answers without recording a failure, because here a difference is the wanted result. It compares
// corners and colours and ignores textures, which is enough for the plain images of UiWalkScene.
bool SameQuads(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i].min == b[i].min) || !(a[i].max == b[i].max) || !(a[i].color == b[i].color)) {
            return false;
        }
    }
    return true;
}

// The kept walk of the UI trees must never draw a stale picture: after each change, the
// next frame's list equals what a UI system that never drew before makes of the scene, and
// differs from the list before the change.
TEST(UiWalk, EveryChangeUnderACanvasShowsInTheNextFrame) {
    // The change runs after the scene has drawn, so it acts on a walk that is already kept.
    struct Case {
        const char* name;
        std::function<void(UiWalkScene&)> change;
    };
    const Case cases[] = {
        {"a new element",
         [](UiWalkScene& t) {
             // Placed below the other elements in a colour of its own, so that the new quad can't
             // be taken for an old one.
             t.AddElement(t.panel_, "New", {0, -300}, {1, 1, 0, 1});
         }},
        {"an element destroyed", [](UiWalkScene& t) { t.world_.Scene().Destroy(*t.first_); }},
        {"an element switched off", [](UiWalkScene& t) { t.second_->SetActive(false); }},
        {"the panel switched off", [](UiWalkScene& t) { t.panel_->SetActive(false); }},
        {"moved out of the canvas", [](UiWalkScene& t) { t.first_->SetParent(t.outsideRoot_); }},
        {"moved in from outside", [](UiWalkScene& t) { t.outside_->SetParent(t.panel_); }},
        {"moved away and back: now last among its siblings",
         [](UiWalkScene& t) {
             // Both moves happen before the next frame, so the parent looks unchanged by then.
             // What differs is the order, from First, Second to Second, First.
             t.first_->SetParent(t.outsideRoot_);
             t.first_->SetParent(t.panel_);
         }},
        {"moved under its sibling", [](UiWalkScene& t) { t.second_->SetParent(t.first_); }},
        {"two elements trading parents",
         [](UiWalkScene& t) {
             // The panel has two children before and after, so counting children would not reveal
             // the change.
             t.first_->SetParent(t.outsideRoot_);
             t.outside_->SetParent(t.panel_);
         }},
        {"an image added",
         [](UiWalkScene& t) {
             // The object already has an Image, so this gives it two.
             t.first_->AddComponent<Image>()->Color = {1, 0, 1, 1};
         }},
        {"an image destroyed",
         [](UiWalkScene& t) { t.world_.Scene().Destroy(*t.second_->GetComponent<Image>()); }},
        {"an image disabled",
         [](UiWalkScene& t) { t.first_->GetComponent<Image>()->SetEnabled(false); }},
        {"the canvas disabled",
         [](UiWalkScene& t) { t.canvas_->GetComponent<engine::Canvas>()->SetEnabled(false); }},
        {"a second canvas on top",
         [](UiWalkScene& t) { t.outsideRoot_->AddComponent<engine::Canvas>()->SortOrder = 1; }},
        {"the canvases reordered",
         [](UiWalkScene& t) { t.outsideRoot_->AddComponent<engine::Canvas>()->SortOrder = -1; }},
        {"a layout setting",
         [](UiWalkScene& t) {
             t.first_->GetComponent<engine::RectTransform>()->SizeDelta = {10, 10};
         }},
        {"a parent's scale",
         [](UiWalkScene& t) {
             // The children's own settings stay the same, yet their quads must grow and move with
             // the panel.
             t.panel_->SetLocalScale({2, 2, 1});
         }},
        {"a color",
         [](UiWalkScene& t) {
             t.second_->GetComponent<Image>()->Color = {1, 1, 1, 0.5f};
         }},
        {"the screen resized", [](UiWalkScene& t) { t.world_.Engine().GetScreen().width = 540; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWalkScene scene;
        scene.world_.Step(2);  // the walk is kept from here on
        // Compares before the change as well, so that a list wrong from the start is not blamed on
        // the case.
        ExpectSameQuads(scene.Kept(), scene.Fresh());
        // A copy, since Kept() refers to the list that the next frames update.
        std::vector<UiQuad> before = scene.Kept();
        c.change(scene);
        scene.world_.Step(2);  // destruction happens at the end of the first frame
        ExpectSameQuads(scene.Kept(), scene.Fresh());
        // Without this, a case with no visible effect would pass the comparison above without
        // testing anything.
        EXPECT_FALSE(SameQuads(scene.Kept(), before)) << "the change shows nothing";
    }
}

/// A canvas whose panel holds, in draw order, an image with a sprite, a text, a plain image, a
/// second text and a last image: changes to an early element move the places of the later
/// ones in the draw list.
struct KeptListScene {
    // The level files are set before the texts are made. The five elements are 300 units apart and
    // 120 high, so they don't overlap, and the outermost reach 660 of the panel's 750 units above
    // and below the centre. The panel has no image and adds nothing to the list itself.
    KeptListScene() {
        world_.Engine().SetLevelFiles(
            std::make_shared<engine::DiskFileAccess>(testing_support::SourceDir() + "/levels"));
        SceneObject* canvas = world_.Scene().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        ui_test::RectSettings panel;
        panel.size = {900, 1500};
        panel_ = &ui_test::AddRect(world_.Scene(), canvas, "Panel", panel).Owner();
        bar_ = AddImage("Bar", {0, 600});
        bar_->Sprite = SpriteA();
        score_ = AddText("Score", {0, 300}, "SCORE 12");
        icon_ = AddImage("Icon", {-200, 0});
        icon_->Color = {1, 0, 0, 1};
        label_ = AddText("Label", {0, -300}, "GO");
        last_ = AddImage("Last", {0, -600});
        last_->Color = {0, 0, 1, 0.5f};
    }

    // The place in the list follows from the order of these calls in the constructor, not from the
    // position given.
    SceneObject* AddElement(const char* name, engine::Vec2 at) {
        ui_test::RectSettings settings;
        settings.anchored = at;
        settings.size = {400, 120};
        return &ui_test::AddRect(world_.Scene(), panel_, name, settings).Owner();
    }
    Image* AddImage(const char* name, engine::Vec2 at) {
        return AddElement(name, at)->AddComponent<Image>();
    }
    // The quad count of a text depends on its value: "SCORE 12" gives seven and "GO" two. This is
    // how a new value moves the places of later elements.
    engine::Text* AddText(const char* name, engine::Vec2 at, const char* value) {
        auto* text = AddElement(name, at)->AddComponent<engine::Text>();
        text->Value = value;
        text->FontSize = 50;
        return text;
    }

    /// Sprites shared by every scene of the test, so that their lists compare texture for texture.
    static std::shared_ptr<engine::Texture2D> SpriteA() {
        static auto sprite = std::make_shared<engine::Texture2D>(4, 4);
        return sprite;
    }
    static std::shared_ptr<engine::Texture2D> SpriteB() {
        // A separate texture from SpriteA, so swapping the two shows in the quad's texture even if
        // its corners stay where they are.
        static auto sprite = std::make_shared<engine::Texture2D>(8, 8);
        return sprite;
    }

    // Refers to the live list; the test copies it before stepping on.
    const std::vector<UiQuad>& Drawn() {
        return world_.Engine().GetSystem<engine::UiSystem>()->DrawList().quads;
    }

    testing_support::TestWorld world_;
    SceneObject* panel_ = nullptr;
    Image* bar_ = nullptr;
    engine::Text* score_ = nullptr;
    Image* icon_ = nullptr;
    engine::Text* label_ = nullptr;
    Image* last_ = nullptr;
};

// The draw list is kept between frames, and each element keeps its own quads: a change to any
// element's inputs must show in the next frame exactly as if the scene had been set up that way,
// and the frames after it must keep showing it.
TEST(UiDrawList, EveryElementChangeShowsInTheNextFrameAndTheFramesAfter) {
    // Has to work both on a scene that has drawn and on one that has not, since it is applied both
    // ways.
    struct Case {
        const char* name;
        std::function<void(KeptListScene&)> change;
    };
    const Case cases[] = {
        {"image color",
         [](KeptListScene& t) {
             t.icon_->Color = {0, 1, 0, 1};
         }},
        {"image sprite", [](KeptListScene& t) { t.bar_->Sprite = KeptListScene::SpriteB(); }},
        {"image sprite removed", [](KeptListScene& t) { t.bar_->Sprite = nullptr; }},
        {"image half filled", [](KeptListScene& t) { t.bar_->FillAmount = 0.5f; }},
        {"first image emptied", [](KeptListScene& t) { t.bar_->FillAmount = 0; }},
        {"first image disabled", [](KeptListScene& t) { t.bar_->SetEnabled(false); }},
        {"image moved",
         [](KeptListScene& t) {
             t.icon_->GetComponent<engine::RectTransform>()->AnchoredPosition3D = {50, 10, 0};
         }},
        {"image resized",
         [](KeptListScene& t) {
             t.icon_->GetComponent<engine::RectTransform>()->SizeDelta = {300, 90};
         }},
        {"image anchored elsewhere",
         [](KeptListScene& t) {
             // The default anchors coincide at 0.5; these two differ, so the rect is anchored to
             // an area of the panel instead of a point.
             auto* rect = t.icon_->GetComponent<engine::RectTransform>();
             rect->AnchorMin = {0, 0};
             rect->AnchorMax = {0.5f, 0.25f};
         }},
        {"image pivot", [](KeptListScene& t) {
             t.icon_->GetComponent<engine::RectTransform>()->Pivot = {0, 1};
         }},
        {"image scaled", [](KeptListScene& t) { t.icon_->Owner().SetLocalScale({2, 0.5f, 1}); }},
        {"panel moved",
         [](KeptListScene& t) {
             // No element's own settings change here, so each one has to notice that its parent
             // moved.
             t.panel_->GetComponent<engine::RectTransform>()->AnchoredPosition3D = {-30, 25, 0};
         }},
        {"text of the same length", [](KeptListScene& t) { t.score_->Value = "SCORE 34"; }},
        {"longer text", [](KeptListScene& t) { t.score_->Value = "SCORE 1234"; }},
        {"text emptied", [](KeptListScene& t) { t.score_->Value.clear(); }},
        {"text tinted",
         [](KeptListScene& t) {
             t.label_->Color = {1, 1, 0, 1};
         }},
        {"text size", [](KeptListScene& t) { t.label_->FontSize = 80; }},
        {"text disabled", [](KeptListScene& t) { t.label_->SetEnabled(false); }},
        {"last image color",
         [](KeptListScene& t) {
             t.last_->Color = {1, 1, 1, 1};
         }},
        {"an early count and the last image",
         [](KeptListScene& t) {
             // "SCORE" needs five quads instead of seven, so the last image moves two places
             // forward in the same frame in which its colour changes. Writing the new colour to
             // its old place would go wrong.
             t.score_->Value = "SCORE";
             t.last_->Color = {1, 1, 1, 1};
         }},
        {"panel scaled",
         [](KeptListScene& t) {
             t.panel_->SetLocalScale({0.5f, 2, 1});
         }},
        {"screen resized",
         [](KeptListScene& t) {
             t.world_.Engine().GetScreen() = {720, 1280};
         }},
    };
    // Returns the list after the change. `setUp` is applied before the first frame and gives the
    // expected picture; `changeFirst` is applied after a frame has been kept and gives the one
    // under test.
    auto draw = [](const Case* changeFirst, const Case* setUp) {
        KeptListScene scene;
        if (setUp) setUp->change(scene);
        scene.world_.Step();
        if (changeFirst) {
            changeFirst->change(scene);
            scene.world_.Step();
        }
        // Copied before stepping on. The two idle frames must repeat it, which catches a change
        // that shows once and is then overwritten by older kept quads.
        std::vector<UiQuad> drawn = scene.Drawn();
        for (int frame = 0; frame < 2; ++frame) {
            scene.world_.Step();
            SCOPED_TRACE("a later frame with no change");
            ExpectSameQuads(scene.Drawn(), drawn);
        }
        return drawn;
    };
    const std::vector<UiQuad> unchanged = draw(nullptr, nullptr);
    // Seven and two glyphs plus three images make 12. A much shorter list would mean that the
    // texts did not draw.
    ASSERT_GT(unchanged.size(), 10u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<UiQuad> changed = draw(&c, nullptr);
        // Both runs use new scenes, so textures can match only because the sprites and the font
        // are shared between them.
        ExpectSameQuads(changed, draw(nullptr, &c));
        // Lists of different length count as different at once, and the loop is then skipped, so
        // the index stays within both. Unlike SameQuads this also compares textures, which the
        // sprite cases need, and the upper atlas corner.
        bool same = changed.size() == unchanged.size();
        for (std::size_t i = 0; same && i < changed.size(); ++i) {
            same = changed[i].texture == unchanged[i].texture &&
                   changed[i].min == unchanged[i].min && changed[i].max == unchanged[i].max &&
                   changed[i].uvMax == unchanged[i].uvMax && changed[i].color == unchanged[i].color;
        }
        EXPECT_FALSE(same) << "the change shows nothing";
    }
}

}  // namespace
