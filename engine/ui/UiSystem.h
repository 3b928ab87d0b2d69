#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Button;
class Canvas;
class Input;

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

    Engine* engine_ = nullptr;
    UiDrawList drawList_;
    std::vector<Canvas*> canvases_;  // the last rebuild's, kept to reuse its memory
    PressSource pressSource_ = PressSource::None;
    int pressFinger_ = 0;
    Ref<Button> pressed_;
};

}  // namespace engine
