#include "game/behaviours/PointPositioner.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace game {

void PointPositioner::OnCreate() {
    if (!Positioning) Positioning = &Owner();
}

void PointPositioner::OnTriggerEnter(engine::Collider& other) {
    if (point || IsDestroyPending()) return;
    point = other.Owner().GetComponent<Point>();
    if (!point) return;
    engine::SceneObject& moved = point->Owner();
    engine::Vec3 position = moved.Position();
    engine::Vec3 reference = Positioning ? Positioning->Position() : Owner().Position();
    for (Enums::Axises axis : Axises) {
        switch (axis) {
            case Enums::Axises::X: position.x = reference.x; break;
            case Enums::Axises::Y: position.y = reference.y; break;
            case Enums::Axises::Z: position.z = reference.z; break;
            default: break;
        }
    }
    moved.SetPosition(position);
    GetScene().Destroy(*this);
}

}  // namespace game
