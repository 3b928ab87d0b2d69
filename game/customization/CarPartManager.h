#pragma once

#include <vector>

#include "engine/core/Manager.h"
#include "engine/core/Ref.h"
#include "game/support/Enums.h"

namespace game {

class CarPartCollectable;

/// Per-scene register of the collected car parts and of the kinds of slot the car has. Holds
/// references only; entries whose object has been destroyed are purged before each use.
class CarPartManager : public engine::Manager<CarPartManager> {
public:
    /// The collected pick-ups in order of collection.
    std::vector<engine::Ref<CarPartCollectable>> CollectedCarParts;
    /// One entry per slot of the car, in order of registration; duplicates stay.
    std::vector<Enums::CarPartType> ExistingCarPartTypes;

    /// Removes from the register, and destroys, every registered pick-up of `collectable`'s
    /// kind or of a kind its RelatedTypes name. Displacement goes one way: only the new
    /// pick-up's RelatedTypes count.
    void DestroyExistingCollectable(const CarPartCollectable& collectable);
    void AddToCollectedCarParts(CarPartCollectable& collectable);
    void AddToExistingCarPartTypes(Enums::CarPartType type);
    bool IsCarPartTypeExist(Enums::CarPartType type) const;

    /// `CollectedCarParts` (ids or paths of the live entries) and `ExistingCarPartTypes`.
    void WriteState(nlohmann::json& state) const override;

private:
    void PurgeDestroyed();
};

}  // namespace game
