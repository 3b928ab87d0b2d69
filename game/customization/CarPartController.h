#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/customization/CarPart.h"

namespace game {

class CarPartCollectable;

/// A slot on the car for one kind of part. A collected pick-up is sent to
/// `InitialCarPartPosition` (which the level links on to `FinalCarPartPosition`); on arrival
/// at the final target the slot's visible part, `ChangingMeshRenderer`, takes the pick-up's
/// material and mesh. The slot registers its kind with CarPartManager before the first frame.
///
/// A slot without `InitialCarPartPosition` can send a pick-up nowhere: pick-ups ignore it.
class CarPartController : public CarPart {
public:
    engine::Ref<ObjectComeToThis> InitialCarPartPosition;
    /// The target whose arrival changes the slot's look; optional.
    engine::Ref<ObjectComeToThis> FinalCarPartPosition;
    /// The slot's visible part on the car; optional.
    engine::Ref<engine::MeshRenderer> ChangingMeshRenderer;

    /// The MeshFilter beside ChangingMeshRenderer, found at creation.
    engine::Ref<engine::MeshFilter> ChangingMeshFilter;
    /// The last pick-up sent to this slot.
    engine::Ref<CarPartCollectable> Other;

    void OnCreate() override;
    void OnStart() override;

    /// Makes InitialCarPartPosition pull `object`, from the next physics step on.
    void ObjectGoToCarPartPosition(engine::SceneObject* object);
    /// Remembers `other` and has the final target's arrival run SetOtherMesh (one more
    /// subscription per call; the runs all use the latest Other).
    void AddDestroyAndChangeMeshWhenReachedFinal(CarPartCollectable* other);
    /// ChangingMeshRenderer draws Other's own material instance and ChangingMeshFilter its own
    /// mesh instance; they outlive Other's object.
    void SetOtherMesh();

    /// `Other` (the pick-up's id or path, or null).
    void WriteState(nlohmann::json& state) const override;
};

}  // namespace game
