#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/support/Enums.h"

namespace game {

class CarEffect;

/// Switches the car's effects: at creation it gathers every CarEffect on its object and active
/// descendants (an effect object inactive then is never gathered, so never used) and switches
/// them all off; ApplyCarEffects then shows one look per place.
class CarEffectController : public engine::Component {
public:
    /// Gathered at creation, in hierarchy order.
    std::vector<engine::Ref<CarEffect>> CarEffects;

    void OnCreate() override;

    void DeactivateAll();
    /// Switches off every effect at `type`, then on every one there whose look is `Id`.
    /// Effects at other places are not touched.
    void ApplyCarEffects(Enums::CarEffects Id, Enums::CarEffectTypes type);

    /// `active`: the looks switched on, as {"Trail": ["Fire"], ...}.
    void WriteState(nlohmann::json& state) const override;
};

}  // namespace game
