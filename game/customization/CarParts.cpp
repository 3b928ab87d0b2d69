// The car-part pick-ups, their slots and the register: one file, as the three work together.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/customization/CarPartCollectable.h"
#include "game/customization/CarPartController.h"
#include "game/customization/CarPartManager.h"
#include "game/customization/MaterialsSelectionColorIdSetter.h"
#include "game/presentation/SoundManager.h"

namespace game {
namespace {

// A null component becomes JSON null, and an object with an empty file id is named by its path, so
// the report can still tell it apart.
nlohmann::json ObjectName(const engine::Component* component) {
    if (!component) return nullptr;
    const engine::SceneObject& object = component->Owner();
    return object.FileId().empty() ? object.Path() : object.FileId();
}

}  // namespace

// --- CarPartCollectable ---

void CarPartCollectable::OnCreate() {
    // The search may find nothing; the pick-up then works without raising a selection.
    setter = Owner().GetComponentInChildren<MaterialsSelectionColorIdSetter>();
}

// Accepts a contact when the slot is of the same kind as the pick-up, then displaces rivals,
// registers itself and sends itself to the slot. Controller is overwritten before the kind is
// compared, so after a refused contact it holds the slot last met, or null, and WriteState reports
// that.
void CarPartCollectable::OnTriggerEnter(engine::Collider& other) {
    if (isLocked_) return;
    Controller = other.Owner().GetComponent<CarPartController>();
    if (!Controller || Controller->type != type) return;
    // A slot that can send the part nowhere takes nothing, so nothing is displaced for it.
    if (!Controller->InitialCarPartPosition) return;
    SetParentAsMain();
    if (setter) setter->IncreaseSelection();
    if (CarPartManager* manager = CarPartManager::Instance.Get()) {
        // This must come before the add: the pick-up shares its own kind, so once registered it
        // would be found here and destroyed itself.
        manager->DestroyExistingCollectable(*this);
        manager->AddToCollectedCarParts(*this);
    }
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayWow();
    // The slot listens for the arrival before the part is sent off, so the handler is in place
    // whenever the final position reports it.
    Controller->AddDestroyAndChangeMeshWhenReachedFinal(this);
    Controller->ObjectGoToCarPartPosition(&Owner());
    isLocked_ = true;
}

void CarPartCollectable::DestroyThis() {
    GetScene().Destroy(Owner());
}

// Slots register their kind in OnStart, so a call made before a slot has started destroys a part
// whose slot is there. Without a manager the part stays.
void CarPartCollectable::DestroyThisIfCarPartNotExist() {
    CarPartManager* manager = CarPartManager::Instance.Get();
    if (manager && !manager->IsCarPartTypeExist(type)) DestroyThis();
}

void CarPartCollectable::SetParentAsMain() {
    Owner().SetParent(nullptr, true);
}

void CarPartCollectable::WriteState(nlohmann::json& state) const {
    state["IsLocked"] = isLocked_;
    state["Controller"] = ObjectName(Controller.Get());
}

// --- CarPartController ---

void CarPartController::OnCreate() {
    if (ChangingMeshRenderer) {
        ChangingMeshFilter = ChangingMeshRenderer->Owner().GetComponent<engine::MeshFilter>();
    }
}

void CarPartController::OnStart() {
    if (CarPartManager* manager = CarPartManager::Instance.Get()) {
        manager->AddToExistingCarPartTypes(type);
    }
}

// The object is stored before the position is marked available, so whatever reacts to the flag
// finds this object and not an earlier one.
void CarPartController::ObjectGoToCarPartPosition(engine::SceneObject* object) {
    if (!InitialCarPartPosition) return;
    InitialCarPartPosition->OtherObject = object;
    InitialCarPartPosition->SetIsAvailableTrue();
}

// SetOtherMesh takes no argument, so Other carries the part to it. If another pick-up is accepted
// before the first arrives, the handler reads the newer one. A slot without a final position keeps
// its own mesh and material.
void CarPartController::AddDestroyAndChangeMeshWhenReachedFinal(CarPartCollectable* other) {
    if (!FinalCarPartPosition || !other) return;
    Other = other;
    FinalCarPartPosition->OnReachedFinalPosition.Subscribe(this, &CarPartController::SetOtherMesh);
}

// Both sources are checked before the first assignment, so the slot cannot end up with the new
// material on the old mesh.
void CarPartController::SetOtherMesh() {
    if (!ChangingMeshRenderer || !ChangingMeshFilter || !Other) return;
    auto* renderer = Other->Owner().GetComponentInChildren<engine::MeshRenderer>();
    auto* filter = Other->Owner().GetComponentInChildren<engine::MeshFilter>();
    if (!renderer || !filter) return;
    // The pick-up's own instances, tinted in its selection color; the slot shares them.
    ChangingMeshRenderer->SetSharedMaterial(renderer->GetMaterial());
    ChangingMeshFilter->SetSharedMesh(filter->GetMesh());
}

void CarPartController::WriteState(nlohmann::json& state) const {
    state["Other"] = ObjectName(Other.Get());
}

// --- CarPartManager ---

void CarPartManager::PurgeDestroyed() {
    // A reference tests false once its object is gone. The loop in DestroyExistingCollectable
    // reads part->type without a test and relies on this.
    std::erase_if(CollectedCarParts, [](const auto& part) { return !part; });
}

// For a new part of kind A with RelatedTypes {B}, a register of B, C, A loses the B and the old A
// and keeps C. The matches are gathered first because erasing during the range loop would
// invalidate its iterators.
void CarPartManager::DestroyExistingCollectable(const CarPartCollectable& collectable) {
    PurgeDestroyed();
    const auto& related = collectable.RelatedTypes;
    std::vector<CarPartCollectable*> displaced;
    for (const auto& part : CollectedCarParts) {
        bool isRelated = std::find(related.begin(), related.end(), part->type) != related.end();
        if (isRelated || part->type == collectable.type) displaced.push_back(part.Get());
    }
    for (CarPartCollectable* part : displaced) {
        // The entry is looked up again by pointer, since an earlier erase has shifted the
        // positions. It leaves the register before its object is destroyed.
        auto first = std::find_if(CollectedCarParts.begin(), CollectedCarParts.end(),
                                  [&](const auto& entry) { return entry.Get() == part; });
        if (first != CollectedCarParts.end()) CollectedCarParts.erase(first);
        GetScene().Destroy(part->Owner());
    }
}

void CarPartManager::AddToCollectedCarParts(CarPartCollectable& collectable) {
    PurgeDestroyed();
    CollectedCarParts.emplace_back(&collectable);
}

void CarPartManager::AddToExistingCarPartTypes(Enums::CarPartType type) {
    ExistingCarPartTypes.push_back(type);
}

bool CarPartManager::IsCarPartTypeExist(Enums::CarPartType type) const {
    return std::find(ExistingCarPartTypes.begin(), ExistingCarPartTypes.end(), type) !=
           ExistingCarPartTypes.end();
}

void CarPartManager::WriteState(nlohmann::json& state) const {
    // Created as an array so that an empty register is written as [] and not as null.
    nlohmann::json collected = nlohmann::json::array();
    for (const auto& part : CollectedCarParts) {
        // This method is const and cannot purge, so dead entries are skipped here.
        if (part) collected.push_back(ObjectName(part.Get()));
    }
    state["CollectedCarParts"] = std::move(collected);
    nlohmann::json kinds = nlohmann::json::array();
    for (Enums::CarPartType kind : ExistingCarPartTypes) {
        kinds.push_back(engine::FieldCodec<Enums::CarPartType>::Write(kind));
    }
    state["ExistingCarPartTypes"] = std::move(kinds);
}

}  // namespace game
