#pragma once

#include "engine/core/Component.h"
#include "game/support/Enums.h"

namespace game {

/// Marks one effect object under the car (a fire trail, a gold exhaust, ...): its look `Id` and
/// its place `type`. CarEffectController switches it. Scene files write the place as `"type_"`.
class CarEffect : public engine::Component {
public:
    Enums::CarEffects Id = Enums::CarEffects::Fire;
    Enums::CarEffectTypes type = Enums::CarEffectTypes::Trail;

    /// Switches the effect's object on.
    void ActivateThis();
    /// Switches the effect's object off.
    void DeactivateThis();
};

}  // namespace game
