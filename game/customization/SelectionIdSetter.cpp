/*
 * Registers a gate's color with SelectionManager at start, then passes the same id to
 * SetSelectionId when an object with a Car enters.
 */
#include "game/customization/SelectionIdSetter.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/SelectionManager.h"
#include "game/gameflow/Car.h"

namespace game {

void SelectionIdSetter::OnStart() {
    Changer = GetComponent<ColorChanger>();
    AddSelection();
}

void SelectionIdSetter::AddSelection() {
    SelectionManager* manager = SelectionManager::Instance.Get();
    if (!Changer || !AddToSelectionId || !manager) return;
    manager->AddToSelectionColors(SelectionColor(SelectionId, Changer->ChangeColorTo));
}

void SelectionIdSetter::OnTriggerEnter(engine::Collider& other) {
    // Removal is deferred, so another collider of the car may still arrive; the pending check
    // ignores it.
    if (IsDestroyPending() || !other.Owner().GetComponent<Car>()) return;
    if (SelectionManager* manager = SelectionManager::Instance.Get()) {
        manager->SetSelectionId(SelectionId);
    }
    // The component goes even when the manager was already locked.
    GetScene().Destroy(*this);
}

}  // namespace game
