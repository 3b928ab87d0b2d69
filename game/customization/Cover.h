#pragma once

#include "engine/core/Component.h"
#include "game/support/Enums.h"

namespace game {

/// What covers and their activators share: the cover kind.
class Cover : public engine::Component {
public:
    Enums::CoverTypes Type = Enums::CoverTypes::Bear;

    bool IsTypeEqual(Enums::CoverTypes other) const { return other == Type; }
};

}  // namespace game
