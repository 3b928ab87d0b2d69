#include "engine/ui/UiTree.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Scene.h"

namespace engine {
namespace {

bool HasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* at = object.Parent(); at; at = at->Parent()) {
        if (at->GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(scene, canvases);
    return canvases;
}

void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases) {
    canvases.clear();
    scene.ForEachComponentOfType<Canvas>([&](Canvas& canvas) {
        // The first canvas of an object counts; a canvas under another one is part of it.
        if (canvas.Owner().GetComponent<Canvas>() != &canvas) return;
        if (canvas.IsActiveAndEnabled() && !HasCanvasAbove(canvas.Owner())) {
            canvases.push_back(&canvas);
        }
    });
    if (canvases.size() < 2) return;  // nothing to order (and stable_sort would allocate)
    // Hierarchy order breaks ties of the sort order.
    std::unordered_map<const SceneObject*, std::size_t> order;
    std::vector<SceneObject*> all = scene.AllObjects();
    for (std::size_t i = 0; i < all.size(); ++i) order[all[i]] = i;
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        return order[&a->Owner()] < order[&b->Owner()];
    });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
}

}  // namespace engine
