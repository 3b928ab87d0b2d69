// Covers and the triggers that show and hide them.
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CoverActivator.h"
#include "game/customization/CoverController.h"
#include "game/presentation/AnimationController.h"

namespace game {

void CoverController::OnStart() {
    // Looked up once, and the handlers subscribed below follow from it: a cover without an
    // animation at this point keeps switching its renderers, even if one is added later.
    animation = Owner().GetComponent<CoverAnimationController>();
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
        // Called directly because the flag is already false, so HideCover would do nothing.
        HideRenderers();
    }
}

void CoverController::ShowCover() {
    // The flag is changed by the handler subscribed in OnStart, not here.
    if (!isActivated_) OnCoverShown.Raise();
}

void CoverController::HideCover() {
    if (isActivated_) OnCoverHidden.Raise();
}

void CoverController::PlayShow() {
    if (animation) animation->PlayShow();
}

void CoverController::PlayHide() {
    if (animation) animation->PlayHide();
}

void CoverController::SetRenderersEnabled(bool enabled) {
    // Renderers are searched for at each switch, so one added after the start is included.
    for (engine::MeshRenderer* renderer : Owner().GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->SetEnabled(enabled);
    }
}

void CoverController::WriteState(nlohmann::json& state) const {
    state["IsActivated"] = isActivated_;
}

void CoverActivator::OnTriggerEnter(engine::Collider& other) {
    // Stored before the kind is compared, so a cover of another kind stays referenced though it is
    // not switched; an object without a cover leaves this null.
    cover = other.Owner().GetComponent<CoverController>();
    if (!cover || cover->Type != Type) return;
    if (Activate) {
        cover->ShowCover();
    } else {
        cover->HideCover();
    }
}

}  // namespace game
