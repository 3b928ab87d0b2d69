#include "game/behaviours/ObjectFloater.h"

#include "engine/core/SceneObject.h"

namespace game {
namespace {

/// The world height after moving a child object up by `step` in world space. Out of line, so
/// that the common case (an object without a parent) needs no stack frame.
[[gnu::noinline]] float MoveUnderParent(engine::SceneObject& object, float step) {
    engine::Vec3 position = object.Position();
    position.y += step;
    object.SetPosition(position);
    return object.Position().y;
}

}  // namespace

void ObjectFloater::OnCreate() {
    float height = Owner().Position().y;
    belowLimit_ = IsGoingDown ? height - FloatDistance : height;
    aboveLimit_ = IsGoingDown ? height : height + FloatDistance;
}

void ObjectFloater::OnPhysicsStep() {
    engine::SceneObject& object = Owner();
    float step = IsGoingDown ? -FloatSpeed : FloatSpeed;
    float height;
    if (!object.Parent()) {
        // Without a parent the world height is the local one, and nothing else changes.
        object.SetLocalHeight(object.LocalPosition().y + step);
        height = object.LocalPosition().y;
    } else {
        height = MoveUnderParent(object, step);
    }
    if (IsGoingDown && height <= belowLimit_) {
        IsGoingDown = false;
    } else if (!IsGoingDown && height >= aboveLimit_) {
        IsGoingDown = true;
    }
}

}  // namespace game
