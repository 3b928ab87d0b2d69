#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Button;
class Canvas;
class Component;
class Image;
class Input;
class RectTransform;
class Scene;
class SceneObject;
class Text;
struct UiFrame;

/// Runs the UI each frame: button presses, and the frame's draw list for the window backend.
///
/// - Presses, right after input is sampled (frame step 3; added after Input, it sees this
///   frame's input, otherwise the previous frame's): a press starts when mouse button 0 goes
///   down, or the first touch begins, while no press is under way; the topmost interactive
///   button under the point takes it. When that same source releases (button up, or the
///   finger's touch ends) inside the same button's rect and the button is still interactive,
///   the button is clicked, once. A canceled touch, a vanished finger or a scene load drops
///   the press. One press at a time, so a window that reports the mouse both as a mouse and
///   as the first touch clicks only once.
/// - The draw list, after the camera rig (frame step 8), from the final state of the frame:
///   every drawing canvas back to front (see VisitUiTrees); on each object its enabled Image
///   and Text components in their order on the object.
///
/// Which canvases can draw, and the walk of the UI trees (which objects, their RectTransforms
/// and their Images and Texts), are kept from one rebuild to the next while the drawing canvases
/// and the scene's StructureStamp stay the same; layout, enabled flags and what the elements draw
/// are read afresh each time. The list itself is kept too: each Image and Text keeps the quads of
/// its last draw with a version (see KeptQuads), and an element whose version is the one placed
/// last time, at the same place in the list, is left as it is.
class UiSystem : public EngineSystem {
public:
    void Attach(Engine& engine) override { engine_ = &engine; }
    void SceneUnloading(Scene& scene) override;
    void SampleInput() override;
    void AfterLateFrame(float deltaSeconds) override;

    /// What to draw over the 3D scene this frame, back to front. Rebuilt every frame; valid
    /// until the next frame's step 8.
    const UiDrawList& DrawList() const { return drawList_; }
    /// Rebuilds DrawList from the current scene now.
    void RebuildDrawList();
    /// The topmost interactive button whose rect contains `screenPoint`, or nullptr.
    Button* ButtonAt(Vec2 screenPoint) const;

private:
    enum class PressSource { None, Mouse, Touch };

    void TrackPress(const Input& input);
    void BeginPress(PressSource source, int fingerId, Vec2 point);
    void EndPress(Vec2 point);

    /// One object of the kept walk, parents before children, children in order.
    struct WalkEntry {
        SceneObject* object = nullptr;
        const RectTransform* rect = nullptr;  // its layout; null shares the parent's frame
        Canvas* canvas = nullptr;             // set on a canvas's own object, the tree's root
        std::uint32_t parent = 0;             // the parent's entry (not for a root)
        std::uint32_t firstDrawable = 0;      // its Images and Texts in drawables_
        std::uint32_t drawableCount = 0;
    };
    /// An Image or a Text (the other is null) of a walked object, in its order on the object,
    /// and what of it the list holds.
    struct Drawable {
        const Component* component = nullptr;
        const Image* image = nullptr;
        const Text* text = nullptr;
        std::uint64_t placedVersion = 0;  // KeptQuads::version in the list; 0 for none
        std::size_t placedCount = 0;      // its quads in the list
    };
    /// Where the next element's quads go in the list during a rebuild.
    struct QuadCursor {
        std::size_t next = 0;
        bool inPlace = false;  // every element so far holds the places it held last time
    };

    /// True while the kept walk still matches the scene and canvases_.
    bool WalkIsCurrent(const Scene& scene) const;
    /// Walks canvases_ again.
    void BuildWalk(const Scene& scene);
    void AddToWalk(SceneObject& object, Canvas* canvas, std::uint32_t parent);
    /// Puts `drawable`'s quads (none for a null `quads`) at the cursor and moves it on.
    void Place(Drawable& drawable, const KeptQuads* quads, QuadCursor& cursor);
    /// Place's way for an element that does not hold its old places: the list from the
    /// cursor on is dropped (once) and `quads` appended.
    void PlaceAfresh(const KeptQuads* quads, QuadCursor& cursor);

    Engine* engine_ = nullptr;
    UiDrawList drawList_;
    bool listIsPlaced_ = false;          // drawList_ is what the drawables' placed counts say
    std::vector<Canvas*> canvasRoots_;   // CanvasRoots of rootsScene_ at rootsStamp_
    const Scene* rootsScene_ = nullptr;  // null: none kept
    std::uint64_t rootsStamp_ = 0;
    std::vector<Canvas*> canvases_;      // the last rebuild's, kept to reuse its memory
    std::vector<Canvas*> walkCanvases_;  // the canvases the kept walk was made for
    const Scene* walkScene_ = nullptr;   // null: no walk kept
    std::uint64_t walkStamp_ = 0;        // the scene's StructureStamp then
    std::vector<WalkEntry> walk_;
    std::vector<Drawable> drawables_;
    std::vector<UiFrame> frames_;  // by entry, during a rebuild
    PressSource pressSource_ = PressSource::None;
    int pressFinger_ = 0;
    Ref<Button> pressed_;
};

}  // namespace engine
