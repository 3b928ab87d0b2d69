/*
 * Finds an element's frame by climbing to the root, then laying out downwards, since each frame
 * needs its parent's first.
 */
#include "engine/ui/UiFrame.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiFrame FrameOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;  // the object first, its root last
    for (const SceneObject* at = &object; at; at = at->Parent()) chain.push_back(at);
    std::size_t below = chain.size();  // layout runs over chain[below - 1] .. chain[0]
    UiFrame frame;
    // Searched from the root, so the outermost canvas wins. With it at index 3, layout covers 2,
    // 1, 0 and skips the canvas's own RectTransform.
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (const auto* canvas = chain[i]->GetComponent<Canvas>()) {
            frame = canvas->RootFrame();
            below = i;
            break;
        }
    }
    while (below-- > 0) {
        if (const auto* rect = chain[below]->GetComponent<RectTransform>()) {
            frame = rect->FrameIn(frame);
        }
    }
    return frame;
}

}  // namespace engine
