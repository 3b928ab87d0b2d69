/*
 * Tells the type registry which customization components exist and which of their fields, signals
 * and operations can be reached by name. Each component is added under a string and its members
 * are chained to it; a second template argument names the base whose entries it builds on. The
 * strings are separate from the C++ identifiers, so renaming a member in code leaves its
 * registered name as it was. Members that the components work out while running are left out.
 */
#include "game/customization/CustomizationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/behaviours/Collectable.h"
#include "game/customization/CarEffect.h"
#include "game/customization/CarEffectCollectable.h"
#include "game/customization/CarEffectController.h"
#include "game/customization/CarPart.h"
#include "game/customization/CarPartCollectable.h"
#include "game/customization/CarPartController.h"
#include "game/customization/CarPartManager.h"
#include "game/customization/ColorChanger.h"
#include "game/customization/ColorController.h"
#include "game/customization/ColorManager.h"
#include "game/customization/CoverActivator.h"
#include "game/customization/CoverController.h"
#include "game/customization/MaterialChanger.h"
#include "game/customization/MaterialController.h"
#include "game/presentation/AnimationController.h"
#include "game/customization/MaterialsSelectionColorIdSetter.h"
#include "game/customization/SelectionIdSetter.h"
#include "game/customization/SelectionManager.h"

namespace game {
namespace {

void RegisterCarParts(engine::TypeRegistry& registry) {
    // Added ahead of the pick-up and the slot, which name it as their base and so do not list type
    // and RelatedTypes again.
    registry.Add<CarPart>("CarPart")
        .Field("type", &CarPart::type)
        .Field("RelatedTypes", &CarPart::RelatedTypes);
    // Controller and setter are not listed because the pick-up finds them itself, on contact and
    // at creation.
    registry.Add<CarPartCollectable, CarPart>("CarPartCollectable")
        .Operation("LockThis", &CarPartCollectable::LockThis)
        .Operation("UnlockThis", &CarPartCollectable::UnlockThis)
        .Operation("DestroyThis", &CarPartCollectable::DestroyThis)
        .Operation("DestroyThisIfCarPartNotExist",
                   &CarPartCollectable::DestroyThisIfCarPartNotExist);
    using Slot = CarPartController;
    // Other and ChangingMeshFilter are left out: the first is set when a pick-up is accepted, the
    // second is found from ChangingMeshRenderer at creation. SetOtherMesh called by name has no
    // effect until a pick-up has been accepted.
    registry.Add<Slot, CarPart>("CarPartController")
        .Field("InitialCarPartPosition", &Slot::InitialCarPartPosition)
        .Field("FinalCarPartPosition", &Slot::FinalCarPartPosition)
        .Field("ChangingMeshRenderer", &Slot::ChangingMeshRenderer)
        .Operation("SetOtherMesh", &Slot::SetOtherMesh);
    // Has no fields to set: slots fill one list as they start, and pick-ups fill the other as they
    // are collected.
    registry.Add<CarPartManager>("CarPartManager");
}

void RegisterColors(engine::TypeRegistry& registry) {
    registry.Add<SelectionManager>("SelectionManager")
        .Field("DefaultColor", &SelectionManager::DefaultColor)
        .Field("SelectionColors", &SelectionManager::SelectionColors)
        .Field("WinAccordingToColorCollection", &SelectionManager::WinAccordingToColorCollection)
        .Signal("OnSelectionIdSet", &SelectionManager::OnSelectionIdSet)
        .Operation("SetSelectionId", &SelectionManager::SetSelectionId)
        .Operation("LockThis", &SelectionManager::LockThis)
        .Operation("UnlockThis", &SelectionManager::UnlockThis)
        .Operation("IncreaseSelection", &SelectionManager::IncreaseSelection)
        .Operation("ClearEvents", &SelectionManager::ClearEvents)
        .Operation("SetWonAccordingToSelection", &SelectionManager::SetWonAccordingToSelection);
    registry.Add<SelectionIdSetter>("SelectionIdSetter")
        .Field("SelectionId", &SelectionIdSetter::SelectionId)
        .Field("AddToSelectionId", &SelectionIdSetter::AddToSelectionId);
    // IncreaseSelection is the same step that a CarPartCollectable takes when a slot accepts it.
    registry.Add<MaterialsSelectionColorIdSetter>("MaterialsSelectionColorIdSetter")
        .Field("Id", &MaterialsSelectionColorIdSetter::Id)
        .Operation("IncreaseSelection", &MaterialsSelectionColorIdSetter::IncreaseSelection);

    registry.Add<ColorManager>("ColorManager").Field("BaseMaterial", &ColorManager::BaseMaterial);
    // tex and TexEnd are left out because the component computes them. StartColorTexture, which
    // needs a color and a direction, is not offered as an operation; ColorChanger calls it in
    // code.
    registry.Add<ColorController>("ColorController")
        .Field("IsBaseMaterialAttached", &ColorController::IsBaseMaterialAttached)
        .Field("TexStart", &ColorController::TexStart)
        .Field("ColorLinePerSec", &ColorController::ColorLinePerSec)
        .Field("renderer", &ColorController::renderer)
        .Operation("AttachBaseMaterial", &ColorController::AttachBaseMaterial);
    // The colorController list is deliberately absent from the fields: a gate that began with an
    // entry in it would count as having acted and paint nothing. SetParticleSystemColors lets the
    // effects be tinted again after ChangeColorTo changes, since the gate itself does so only at
    // creation.
    registry.Add<ColorChanger>("ColorChanger")
        .Field("ChangeColorTo", &ColorChanger::ChangeColorTo)
        .Field("ParticleSystem", &ColorChanger::ParticleSystem)
        .Field("KeepYColoringStable", &ColorChanger::KeepYColoringStable)
        .Field("DestroyOnColored", &ColorChanger::DestroyOnColored)
        .Operation("SetParticleSystemColors", &ColorChanger::SetParticleSystemColors);
}

void RegisterMaterials(engine::TypeRegistry& registry) {
    // ChangeInitialMaterial is an operation here but a boolean field on MaterialChanger, so the
    // name means little without its type.
    registry.Add<MaterialController>("MaterialController")
        .Field("Mesh", &MaterialController::Mesh)
        .Signal("OnMaterialAdded", &MaterialController::OnMaterialAdded)
        .Operation("SetInitialMaterialOnly", &MaterialController::SetInitialMaterialOnly)
        .Operation("AddMaterialToMesh", &MaterialController::AddMaterialToMesh)
        .Operation("ChangeInitialMaterial", &MaterialController::ChangeInitialMaterial);
    // The controller met on contact is not listed. AddAllMaterialstoCar is registered with the
    // same spelling as the method, and callers by name must use it exactly.
    registry.Add<MaterialChanger>("MaterialChanger")
        .Field("AddingSticker", &MaterialChanger::AddingSticker)
        .Field("ChangeInitialMaterial", &MaterialChanger::ChangeInitialMaterial)
        .Field("SetMaterialColor", &MaterialChanger::SetMaterialColor)
        .Field("MaterialColor", &MaterialChanger::MaterialColor)
        .Field("Animation", &MaterialChanger::Animation)
        .Operation("PlayShow", &MaterialChanger::PlayShow)
        .Operation("AddAllMaterialstoCar", &MaterialChanger::AddAllMaterialstoCar);
}

void RegisterEffects(engine::TypeRegistry& registry) {
    registry.Add<CarEffect>("CarEffect")
        .Field("Id", &CarEffect::Id)
        .Field("type", &CarEffect::type)
        .Operation("ActivateThis", &CarEffect::ActivateThis)
        .Operation("DeactivateThis", &CarEffect::DeactivateThis);
    registry.Add<CarEffectController>("CarEffectController")
        .Operation("DeactivateAll", &CarEffectController::DeactivateAll);
    // Id and type are listed again because the base is Collectable, not CarEffect, so nothing is
    // taken over from the entry above. Collectable is the one base named here that these functions
    // do not add themselves.
    registry.Add<CarEffectCollectable, Collectable>("CarEffectCollectable")
        .Field("Id", &CarEffectCollectable::Id)
        .Field("type", &CarEffectCollectable::type);
}

void RegisterCovers(engine::TypeRegistry& registry) {
    // The name is Type with a capital, while CarPart and CarEffect register type in lower case.
    registry.Add<Cover>("Cover").Field("Type", &Cover::Type);
    // The two SetIsActivated operations change the flag without raising a signal. After
    // SetIsActivatedTrue on a hidden cover nothing appears, and ShowCover then does nothing
    // because the cover counts as shown.
    registry.Add<CoverController, Cover>("CoverController")
        .Signal("OnCoverShown", &CoverController::OnCoverShown)
        .Signal("OnCoverHidden", &CoverController::OnCoverHidden)
        .Operation("ShowCover", &CoverController::ShowCover)
        .Operation("HideCover", &CoverController::HideCover)
        .Operation("SetIsActivatedTrue", &CoverController::SetIsActivatedTrue)
        .Operation("SetIsActivatedFalse", &CoverController::SetIsActivatedFalse);
    // The kind to match comes from the Type field of Cover. The cover reference is left out, as
    // each contact overwrites it.
    registry.Add<CoverActivator, Cover>("CoverActivator")
        .Field("Activate", &CoverActivator::Activate);
}

}  // namespace

// CarPart and Cover are each added in the same function as the types built on them, so these calls
// do not depend on one another for a base. Within a function, keep the base first.
void RegisterCustomizationTypes(engine::TypeRegistry& registry) {
    RegisterColors(registry);
    RegisterCarParts(registry);
    RegisterMaterials(registry);
    RegisterEffects(registry);
    RegisterCovers(registry);
}

}  // namespace game
