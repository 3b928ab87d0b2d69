#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Scene;

/// The canvases that draw this frame, back to front: enabled canvases on active objects that
/// have no Canvas above them, by ascending SortOrder, equal orders in hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
/// The same into `canvases` (cleared first), for callers that keep the vector between frames.
void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases);
/// The canvases that draw when they are switched on (the first Canvas of its object, with no
/// Canvas above it), in component order, into `roots` (cleared first). What they are changes
/// only with the scene's StructureStamp.
void CanvasRoots(const Scene& scene, std::vector<Canvas*>& roots);
/// CanvasesInDrawOrder from the scene's CanvasRoots: those enabled on active objects, in draw
/// order, into `canvases` (cleared first).
void CanvasesInDrawOrder(const Scene& scene, const std::vector<Canvas*>& roots,
                         std::vector<Canvas*>& canvases);

/// Calls `visit(SceneObject&, const UiFrame&)` for every active object of every drawing
/// canvas's tree, back to front: the canvases in CanvasesInDrawOrder, each tree depth first
/// with parents before (under) their children and children in order. Each object comes with
/// its frame. Inactive objects are skipped with their subtrees. `visit` must not add or
/// remove objects.
template <class Visit>
void VisitUiTrees(const Scene& scene, Visit&& visit);
/// VisitUiTrees over canvases already listed by CanvasesInDrawOrder.
template <class Visit>
void VisitUiTrees(const std::vector<Canvas*>& canvases, Visit&& visit);

namespace ui_tree_detail {

template <class Visit>
void VisitChildren(const SceneObject& object, const UiFrame& frame, Visit& visit) {
    for (SceneObject* child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const auto* rect = child->GetComponent<RectTransform>();
        UiFrame childFrame = rect ? rect->FrameIn(frame) : frame;
        visit(*child, static_cast<const UiFrame&>(childFrame));
        VisitChildren(*child, childFrame, visit);
    }
}

}  // namespace ui_tree_detail

template <class Visit>
void VisitUiTrees(const std::vector<Canvas*>& canvases, Visit&& visit) {
    for (Canvas* canvas : canvases) {
        SceneObject& root = canvas->Owner();
        UiFrame frame = canvas->RootFrame();
        visit(root, static_cast<const UiFrame&>(frame));
        ui_tree_detail::VisitChildren(root, frame, visit);
    }
}

template <class Visit>
void VisitUiTrees(const Scene& scene, Visit&& visit) {
    VisitUiTrees(CanvasesInDrawOrder(scene), visit);
}

}  // namespace engine
