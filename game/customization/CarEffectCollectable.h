#pragma once

#include "engine/core/Ref.h"
#include "game/behaviours/Collectable.h"
#include "game/support/Enums.h"

namespace engine {
class Collider;
}

namespace game {

class CarEffectController;

/// An effect pick-up: the car's CarEffectController shows look `Id` at place `type`, then the
/// collection chain of Collectable runs. Every contact with a controller applies it again (with
/// DestroyOnCollection off the pick-up stays and keeps working).
class CarEffectCollectable : public Collectable {
public:
    Enums::CarEffects Id = Enums::CarEffects::Fire;
    Enums::CarEffectTypes type = Enums::CarEffectTypes::Trail;
    /// The controller met at the latest contact.
    engine::Ref<CarEffectController> controller;

    void OnTriggerEnter(engine::Collider& other) override;
    void Collect() override;
};

}  // namespace game
