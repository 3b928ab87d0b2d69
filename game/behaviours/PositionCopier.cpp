/*
 * Feeds the position of `Copying` to the rectangle cached at creation, and idles when either
 * reference is empty.
 */
#include "game/behaviours/PositionCopier.h"

#include "engine/core/Scene.h"

namespace game {

void PositionCopier::OnCreate() {
    if (!Copying) {
        GetScene().Destroy(Owner());
        return;
    }
    rect = Owner().GetComponent<engine::RectTransform>();
}

void PositionCopier::OnLateFrame() {
    if (!Copying || !rect) return;
    rect->SetPosition(Copying->Position());
}

}  // namespace game
