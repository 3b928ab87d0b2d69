#include "engine/ui/UiTree.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool HasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* at = object.Parent(); at; at = at->Parent()) {
        if (at->GetComponent<Canvas>()) return true;
    }
    return false;
}

void VisitSubtree(SceneObject& object, const UiFrame& parentFrame,
                  const std::function<void(SceneObject&, const UiFrame&)>& visit) {
    const auto* rect = object.GetComponent<RectTransform>();
    UiFrame frame = rect ? rect->FrameIn(parentFrame) : parentFrame;
    visit(object, frame);
    for (SceneObject* child : object.Children()) {
        if (child->ActiveInHierarchy()) VisitSubtree(*child, frame, visit);
    }
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : scene.FindComponentsOfType<Canvas>()) {
        // The first canvas of an object counts; a canvas under another one is part of it.
        if (canvas->Owner().GetComponent<Canvas>() != canvas) continue;
        if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(canvas->Owner())) {
            canvases.push_back(canvas);
        }
    }
    if (canvases.size() > 1) {
        // Hierarchy order breaks ties of the sort order.
        std::unordered_map<const SceneObject*, std::size_t> order;
        std::vector<SceneObject*> all = scene.AllObjects();
        for (std::size_t i = 0; i < all.size(); ++i) order[all[i]] = i;
        std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
            return order[&a->Owner()] < order[&b->Owner()];
        });
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return canvases;
}

void VisitUiTrees(const Scene& scene,
                  const std::function<void(SceneObject&, const UiFrame&)>& visit) {
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        SceneObject& root = canvas->Owner();
        UiFrame frame = canvas->RootFrame();
        visit(root, frame);
        for (SceneObject* child : root.Children()) {
            if (child->ActiveInHierarchy()) VisitSubtree(*child, frame, visit);
        }
    }
}

}  // namespace engine
