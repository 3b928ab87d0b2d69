// Car effects, their controller and their pick-up.
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/customization/CarEffect.h"
#include "game/customization/CarEffectCollectable.h"
#include "game/customization/CarEffectController.h"

namespace game {

void CarEffect::ActivateThis() {
    Owner().SetActive(true);
}

void CarEffect::DeactivateThis() {
    Owner().SetActive(false);
}

void CarEffectController::OnCreate() {
    CarEffects.clear();
    for (CarEffect* effect : Owner().GetComponentsInChildren<CarEffect>()) {
        CarEffects.emplace_back(effect);
    }
    // Switching off comes after the gathering, since the search skips inactive objects and would
    // miss effects turned off earlier.
    DeactivateAll();
}

void CarEffectController::DeactivateAll() {
    for (const auto& effect : CarEffects) {
        if (effect) effect->DeactivateThis();
    }
}

// Clears the whole place before showing anything, so a look that has no effect there leaves the
// place empty, while several effects sharing both look and place all come on.
void CarEffectController::ApplyCarEffects(Enums::CarEffects Id, Enums::CarEffectTypes type) {
    for (const auto& effect : CarEffects) {
        if (effect && effect->type == type) effect->DeactivateThis();
    }
    for (const auto& effect : CarEffects) {
        if (effect && effect->type == type && effect->Id == Id) effect->ActivateThis();
    }
}

void CarEffectController::WriteState(nlohmann::json& state) const {
    // Starting from an object keeps the output as {} rather than null when no effect is on.
    nlohmann::json active = nlohmann::json::object();
    for (const auto& effect : CarEffects) {
        if (!effect || !effect->Owner().ActiveSelf()) continue;
        std::string place = engine::FieldCodec<Enums::CarEffectTypes>::Write(effect->type);
        active[place].push_back(engine::FieldCodec<Enums::CarEffects>::Write(effect->Id));
    }
    state["active"] = std::move(active);
}

void CarEffectCollectable::OnTriggerEnter(engine::Collider& other) {
    // Overwritten at each contact, with null when the collider's object has no controller, and set
    // before Collect because Collect reads it.
    controller = other.Owner().GetComponent<CarEffectController>();
    if (controller) Collect();
}

void CarEffectCollectable::Collect() {
    // A direct call without a controller skips the look but still runs the base collection.
    if (controller) controller->ApplyCarEffects(Id, type);
    Collectable::Collect();
}

}  // namespace game
