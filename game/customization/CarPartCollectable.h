#pragma once

#include "engine/core/Ref.h"
#include "game/customization/CarPart.h"
#include "game/support/ILocker.h"

namespace engine {
class Collider;
}

namespace game {

class CarPartController;
class MaterialsSelectionColorIdSetter;

/// A car part on the track. When a slot of exactly its kind touches it (RelatedTypes never
/// widens the match), it moves to the top of the hierarchy, adds its point to its selection
/// color, destroys the earlier pick-ups it displaces, registers itself, cheers, and is sent
/// through the slot's targets; from then on it is locked and ignores every contact.
class CarPartCollectable : public CarPart, public ILocker {
public:
    /// The slot met at the latest contact of the unlocked pick-up; after collection the slot
    /// that took it.
    engine::Ref<CarPartController> Controller;
    /// The first MaterialsSelectionColorIdSetter on this object or its active descendants.
    engine::Ref<MaterialsSelectionColorIdSetter> setter;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsLocked() const override { return isLocked_; }
    void LockThis() override { isLocked_ = true; }
    void UnlockThis() override { isLocked_ = false; }

    /// Destroys this pick-up's object at the end of the frame.
    void DestroyThis();
    /// Destroys this pick-up's object when the car has no slot of its kind.
    void DestroyThisIfCarPartNotExist();

    /// `IsLocked` and `Controller` (the slot's id or path, or null).
    void WriteState(nlohmann::json& state) const override;

private:
    void SetParentAsMain();

    bool isLocked_ = false;
};

}  // namespace game
