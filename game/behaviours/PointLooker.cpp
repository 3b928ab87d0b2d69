/*
 * Trigger entries fill two independent slots, and filling a slot starts a tween on the object that
 * entered.
 */
#include "game/behaviours/PointLooker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace game {

void PointLooker::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entering = other.Owner();
    // An object carrying both components can fill both slots in one entry, which calls Turn on it
    // twice.
    if (!point) {
        point = entering.GetComponent<Point>();
        if (point) Turn(point->Owner());
    }
    if (!cameraFollowerController) {
        cameraFollowerController = entering.GetComponent<CameraFollowerController>();
        if (cameraFollowerController) Turn(cameraFollowerController->Owner());
    }
}

void PointLooker::Turn(engine::SceneObject& object) {
    // Without a tween system nothing turns, yet the slot is already filled, so a later entry does
    // not retry while it stays set.
    if (auto* tweens = GetEngine().GetSystem<engine::Tweens>()) {
        tweens->RotateTo(object, engine::Quat::Euler(Rotation), kTurnSeconds);
    }
}

void PointLooker::WriteState(nlohmann::json& state) const {
    state["point"] = point ? nlohmann::json(point->Owner().Path()) : nullptr;
    state["cameraFollowerController"] =
        cameraFollowerController ? nlohmann::json(cameraFollowerController->Owner().Path()) : nullptr;
}

}  // namespace game
