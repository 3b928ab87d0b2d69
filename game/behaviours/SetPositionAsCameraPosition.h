#pragma once

#include "engine/core/Component.h"

namespace game {

/// Moves its object to the main camera's world position at creation, then removes itself.
class SetPositionAsCameraPosition : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace game
