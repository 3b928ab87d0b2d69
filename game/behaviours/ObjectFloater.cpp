#include "game/behaviours/ObjectFloater.h"

#include "engine/core/SceneObject.h"

namespace game {

void ObjectFloater::OnCreate() {
    float height = Owner().Position().y;
    belowLimit_ = IsGoingDown ? height - FloatDistance : height;
    aboveLimit_ = IsGoingDown ? height : height + FloatDistance;
}

void ObjectFloater::OnPhysicsStep() {
    engine::SceneObject& object = Owner();
    engine::Vec3 position = object.Position();
    position.y += IsGoingDown ? -FloatSpeed : FloatSpeed;
    object.SetPosition(position);
    float height = object.Position().y;
    if (IsGoingDown && height <= belowLimit_) {
        IsGoingDown = false;
    } else if (!IsGoingDown && height >= aboveLimit_) {
        IsGoingDown = true;
    }
}

}  // namespace game
