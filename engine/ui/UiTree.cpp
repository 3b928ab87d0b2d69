/*
 * Picks the canvases that draw and puts them back to front. CanvasRoots gathers the candidates
 * whether or not they are switched on; CanvasesInDrawOrder then drops those that are not active
 * and enabled and leaves the order to SortForDrawing. The overload that takes roots lets a caller
 * keep the candidates and repeat just the filter and the sort.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Scene.h"

namespace engine {
namespace {

// Starts at the parent, so a canvas on `object` itself does not count.
bool HasCanvasAbove(const SceneObject& object) {
    for (const SceneObject* at = object.Parent(); at; at = at->Parent()) {
        if (at->GetComponent<Canvas>()) return true;
    }
    return false;
}

/// Back to front: by ascending SortOrder, hierarchy order breaking ties.
void SortForDrawing(const Scene& scene, std::vector<Canvas*>& canvases) {
    if (canvases.size() < 2) return;  // nothing to order (and stable_sort would allocate)
    std::unordered_map<const SceneObject*, std::size_t> order;
    std::vector<SceneObject*> all = scene.AllObjects();
    for (std::size_t i = 0; i < all.size(); ++i) order[all[i]] = i;
    std::stable_sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
        return order[&a->Owner()] < order[&b->Owner()];
    });
    // Being stable, this second sort keeps the hierarchy order set above among equal SortOrders:
    // A, B, C with orders 1, 0, 1 come out as B, A, C.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    CanvasesInDrawOrder(scene, canvases);
    return canvases;
}

void CanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases) {
    CanvasRoots(scene, canvases);
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
    SortForDrawing(scene, canvases);
}

void CanvasRoots(const Scene& scene, std::vector<Canvas*>& roots) {
    roots.clear();
    scene.ForEachComponentOfType<Canvas>([&](Canvas& canvas) {
        // The first canvas of an object counts; a canvas under another one is part of it.
        if (canvas.Owner().GetComponent<Canvas>() != &canvas) return;
        if (!HasCanvasAbove(canvas.Owner())) roots.push_back(&canvas);
    });
}

void CanvasesInDrawOrder(const Scene& scene, const std::vector<Canvas*>& roots,
                         std::vector<Canvas*>& canvases) {
    // `canvases` must not be the same vector as `roots`: clearing it would empty the list about to
    // be read.
    canvases.clear();
    for (Canvas* canvas : roots) {
        if (canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    }
    SortForDrawing(scene, canvases);
}

}  // namespace engine
