#include "game/behaviours/ComeToThisStarter.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/ObjectAxisVelocityController.h"
#include "game/vehicle/ObjectStraightVelocityController.h"

namespace game {

void ComeToThisStarter::OnTriggerEnter(engine::Collider& other) {
    if (point) return;
    point = other.Owner().GetComponent<Point>();
    if (!point) return;
    StartGoTo();
    DeactivatePhysicsMovements();
}

void ComeToThisStarter::StartGoTo() {
    if (!point || !GoTo) return;
    GoTo->OtherObject = &point->Owner();
    GoTo->SetIsAvailableTrue();
}

void ComeToThisStarter::DeactivatePhysicsMovements() {
    if (!point) return;
    engine::SceneObject& moved = point->Owner();
    if (auto* body = moved.GetComponent<engine::Rigidbody>()) body->IsKinematic = true;
    if (auto* sideways = moved.GetComponent<ObjectAxisVelocityController>()) sideways->SetEnabled(false);
    if (auto* forward = moved.GetComponent<ObjectStraightVelocityController>()) forward->SetEnabled(false);
}

void ComeToThisStarter::WriteState(nlohmann::json& state) const {
    state["point"] = point ? nlohmann::json(point->Owner().Path()) : nullptr;
}

}  // namespace game
