/*
 * Turns the first contact with a `Point` carrier into a single position write, with `point`
 * doubling as the record that it has happened.
 */
#include "game/behaviours/PointPositioner.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/support/Support.h"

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
        // Each pass works on the previous result, so listed axes add up and unlisted ones keep the
        // moved object's values.
        position = Support::SetVectorsSingleAxis(position, reference, axis);
    }
    moved.SetPosition(position);
    GetScene().Destroy(*this);
}

}  // namespace game
