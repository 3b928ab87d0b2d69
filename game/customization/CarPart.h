#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/support/Enums.h"

namespace game {

/// What car parts and their slots share: the kind of part, and (on pick-ups) the kinds a part
/// of this kind displaces when it is collected. Scene files write the kind as `"type_"`.
class CarPart : public engine::Component {
public:
    /// The part's kind; on a slot, the kind the slot takes.
    Enums::CarPartType type = Enums::CarPartType::Tail;
    /// Kinds a pick-up of this kind displaces; read only on pick-ups.
    std::vector<Enums::CarPartType> RelatedTypes;

    bool IsCarTypeEqualToThis(Enums::CarPartType other) const { return other == type; }
};

}  // namespace game
