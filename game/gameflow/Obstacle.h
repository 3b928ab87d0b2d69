#pragma once

#include "engine/core/Component.h"

namespace game {

/// Kills the car that enters it (the end is requested, the outcome untouched), then removes
/// itself; its object stays without further effect.
class Obstacle : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
