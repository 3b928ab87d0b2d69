// Covers and the triggers that show and hide them.
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CoverActivator.h"
#include "game/customization/CoverController.h"

namespace game {

namespace {

engine::Component* FindCoverAnimation(const engine::SceneObject& object) {
    const engine::TypeInfo* wanted =
        engine::TypeRegistry::Global().Find("CoverAnimationController");
    if (!wanted) return nullptr;
    for (const auto& component : object.Components()) {
        if (component->Type() && component->Type()->IsA(*wanted)) return component.get();
    }
    return nullptr;
}

}  // namespace

void CoverController::OnStart() {
    animation = FindCoverAnimation(Owner());
    OnCoverShown.Subscribe(this, &CoverController::SetIsActivatedTrue);
    if (animation) {
        OnCoverShown.Subscribe(this, &CoverController::PlayShow);
    } else {
        OnCoverShown.Subscribe(this, &CoverController::ShowRenderers);
    }
    OnCoverHidden.Subscribe(this, &CoverController::SetIsActivatedFalse);
    if (animation) {
        OnCoverHidden.Subscribe(this, &CoverController::PlayHide);
    } else {
        OnCoverHidden.Subscribe(this, &CoverController::HideRenderers);
        HideRenderers();
    }
}

void CoverController::ShowCover() {
    if (!isActivated_) OnCoverShown.Raise();
}

void CoverController::HideCover() {
    if (isActivated_) OnCoverHidden.Raise();
}

void CoverController::CallAnimation(const char* operation) {
    engine::Component* target = animation.Get();
    if (!target || !target->Type()) return;
    if (const engine::OperationInfo* info = target->Type()->FindOperation(operation)) {
        if (info->argumentCount == 0) info->call(*target, nullptr, nullptr);
    }
}

void CoverController::SetRenderersEnabled(bool enabled) {
    for (engine::MeshRenderer* renderer : Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->SetEnabled(enabled);
    }
}

void CoverController::WriteState(nlohmann::json& state) const {
    state["IsActivated"] = isActivated_;
}

void CoverActivator::OnTriggerEnter(engine::Collider& other) {
    cover = other.Owner().GetComponent<CoverController>();
    if (!cover || cover->Type != Type) return;
    if (Activate) {
        cover->ShowCover();
    } else {
        cover->HideCover();
    }
}

}  // namespace game
