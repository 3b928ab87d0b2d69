/*
 * Passes the gate's color and sweep direction to the ColorControllers of the object that enters;
 * their own routines do the painting.
 */
#include "game/customization/ColorChanger.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/customization/ColorController.h"

namespace game {

void ColorChanger::OnCreate() {
    SetParticleSystemColors();
}

void ColorChanger::SetParticleSystemColors() {
    for (const auto& system : ParticleSystem) {
        if (system) system->startColor = ChangeColorTo;
    }
}

void ColorChanger::OnTriggerEnter(engine::Collider& other) {
    if (!colorController.empty()) return;  // a gate paints once
    for (ColorController* controller : other.Owner().GetComponents<ColorController>()) {
        colorController.emplace_back(controller);
    }
    // An object without controllers leaves the list empty, so the gate stays ready for the next
    // one.
    if (colorController.empty()) return;
    for (const auto& controller : colorController) {
        // Attaching replaces the texture to be painted, so it has to precede the start of the
        // sweep.
        controller->AttachBaseMaterial();
        controller->StartColorTexture(ChangeColorTo, KeepYColoringStable);
    }
    if (DestroyOnColored) GetScene().Destroy(Owner());
}

void ColorChanger::WriteState(nlohmann::json& state) const {
    state["painted"] = colorController.size();
}

}  // namespace game
