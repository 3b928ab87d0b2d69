#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;
class Scene;
class SceneObject;

/// The canvases that draw this frame, back to front: enabled canvases on active objects that
/// have no Canvas above them, by ascending SortOrder, equal orders in hierarchy order.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

/// Calls `visit` for every active object of every drawing canvas's tree, back to front: the
/// canvases in CanvasesInDrawOrder, each tree depth first with parents before (under) their
/// children and children in order. Each object comes with its frame. Inactive objects are
/// skipped with their subtrees. `visit` must not add or remove objects.
void VisitUiTrees(const Scene& scene,
                  const std::function<void(SceneObject&, const UiFrame&)>& visit);

}  // namespace engine
