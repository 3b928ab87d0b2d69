// Material gates and the car's material controller.
#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/customization/MaterialChanger.h"
#include "game/customization/MaterialController.h"
#include "game/presentation/AnimationController.h"

namespace game {

// --- MaterialController ---

void MaterialController::OnCreate() {
    InitializeMeshes();
}

// Sizes InitialMaterial to match Mesh, so one index means the same renderer in both lists. A
// missing renderer leaves a null entry instead of shifting the later ones.
void MaterialController::InitializeMeshes() {
    InitialMaterial.assign(Mesh.size(), nullptr);
    for (std::size_t i = 0; i < Mesh.size(); ++i) {
        if (Mesh[i]) InitialMaterial[i] = Mesh[i]->GetMaterial();
    }
}

// Builds the new material list for one renderer; the two flags choose what it starts from. For a
// renderer drawing [A, B] and a new material C: false/false starts empty and gives [C], true/false
// gives [A, B, C], and true/true gives [C, B]. An index out of range or a missing renderer is
// skipped.
void MaterialController::SetMaterials(std::shared_ptr<engine::Material> material, std::size_t Index,
                                      bool SetMaterialsAsInitialMaterial,
                                      bool ChangeOnlyInitialMaterial) {
    if (Index >= Mesh.size() || !Mesh[Index]) return;
    engine::MeshRenderer& renderer = *Mesh[Index];
    std::vector<std::shared_ptr<engine::Material>> list;
    if (SetMaterialsAsInitialMaterial || ChangeOnlyInitialMaterial) list = renderer.GetMaterials();
    // An empty list has no front to replace, so it falls through to push_back and the material
    // becomes the only one.
    if (ChangeOnlyInitialMaterial && !list.empty()) {
        list.front() = std::move(material);
    } else {
        list.push_back(std::move(material));
    }
    renderer.SetMaterials(std::move(list));
}

void MaterialController::SetInitialMaterialOnly() {
    // Both lists are public and may differ in length, so the loop stops at the shorter one.
    for (std::size_t i = 0; i < Mesh.size() && i < InitialMaterial.size(); ++i) {
        SetMaterials(InitialMaterial[i], i, false, false);
    }
    OnMaterialAdded.Raise();
}

void MaterialController::AddMaterialToMesh(std::shared_ptr<engine::Material> material) {
    if (!material) return;
    for (std::size_t i = 0; i < Mesh.size(); ++i) SetMaterials(material, i, true, false);
    OnMaterialAdded.Raise();
}

void MaterialController::ChangeInitialMaterial(std::shared_ptr<engine::Material> material) {
    if (!material) return;
    for (std::size_t i = 0; i < Mesh.size(); ++i) SetMaterials(material, i, true, true);
    OnMaterialAdded.Raise();
}

void MaterialController::WriteState(nlohmann::json& state) const {
    nlohmann::json renderers = nlohmann::json::array();
    for (const auto& renderer : Mesh) {
        // A missing renderer still writes an empty array, which keeps the positions in line with
        // Mesh. A missing material is written as null.
        nlohmann::json names = nlohmann::json::array();
        if (renderer) {
            for (const auto& material : renderer->GetSharedMaterials()) {
                names.push_back(material ? nlohmann::json(material->Name()) : nullptr);
            }
        }
        renderers.push_back(std::move(names));
    }
    state["materials"] = std::move(renderers);
}

// --- MaterialChanger ---

void MaterialChanger::OnCreate() {
    SetMaterialColors();
}

void MaterialChanger::SetMaterialColors() {
    if (!SetMaterialColor) return;
    for (const auto& material : AddingSticker) {
        if (material) material->SetColor(MaterialColor);
    }
}

// `controller` doubles as the mark that the gate was used. An object without a MaterialController
// leaves it empty, so the gate stays open for the next one.
void MaterialChanger::OnTriggerEnter(engine::Collider& other) {
    if (controller) return;  // a gate acts once
    controller = other.Owner().GetComponent<MaterialController>();
    if (!controller) return;
    PlayShow();
    AddAllMaterialstoCar();
}

void MaterialChanger::PlayShow() {
    if (Animation) Animation->PlayAnimation(Enums::Animations::Show, false);
}

// Base mode uses only the first entry of AddingSticker and keeps the layers already there. Sticker
// mode first strips every renderer to its initial material, so layers from an earlier gate go
// away, even when AddingSticker is empty. OnMaterialAdded is raised for the reset and again per
// sticker: two stickers give three raises.
void MaterialChanger::AddAllMaterialstoCar() {
    if (!controller) return;
    if (ChangeInitialMaterial) {
        if (!AddingSticker.empty()) controller->ChangeInitialMaterial(AddingSticker.front());
        return;
    }
    controller->SetInitialMaterialOnly();
    for (const auto& material : AddingSticker) controller->AddMaterialToMesh(material);
}

}  // namespace game
