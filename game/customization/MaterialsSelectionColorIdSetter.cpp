/*
 * Tints the material of its own renderer with colors read from SelectionManager. OnStart paints
 * the default color, then subscribes SetColorToId to both the choice of an id and the start of the
 * game. The color is looked up anew at each raise, so an id registered after this component
 * started still shows at the next one.
 */
#include "game/customization/MaterialsSelectionColorIdSetter.h"

#include "engine/core/SceneObject.h"
#include "game/customization/SelectionManager.h"
#include "game/gameflow/GameManager.h"

namespace game {

void MaterialsSelectionColorIdSetter::OnStart() {
    Renderer = GetComponent<engine::MeshRenderer>();
    SetColorDefault();
    if (SelectionManager* selection = SelectionManager::Instance.Get()) {
        selection->OnSelectionIdSet.Subscribe(this, &MaterialsSelectionColorIdSetter::SetColorToId);
    }
    if (GameManager* game = GameManager::Instance.Get()) {
        game->OnGameStarted.Subscribe(this, &MaterialsSelectionColorIdSetter::SetColorToId);
    }
}

void MaterialsSelectionColorIdSetter::IncreaseSelection() {
    if (SelectionManager* selection = SelectionManager::Instance.Get()) {
        selection->IncreaseSelection(Id);
    }
}

void MaterialsSelectionColorIdSetter::SetColorToId() {
    if (SelectionManager* selection = SelectionManager::Instance.Get()) {
        // An id without an entry yields DefaultColor, so the pick-up then keeps its starting look.
        SetColor(selection->GetSelectionColor(Id));
    }
}

void MaterialsSelectionColorIdSetter::SetColorDefault() {
    if (SelectionManager* selection = SelectionManager::Instance.Get()) {
        SetColor(selection->DefaultColor);
    }
}

void MaterialsSelectionColorIdSetter::SetColor(engine::Rgba color) {
    if (!Renderer) return;
    if (std::shared_ptr<engine::Material> material = Renderer->GetMaterial()) {
        material->SetColor(color);
    }
}

}  // namespace game
