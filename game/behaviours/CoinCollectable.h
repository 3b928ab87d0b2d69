#pragma once

#include <cstdint>

#include "game/behaviours/Collectable.h"

namespace engine {
class Collider;
}

namespace game {

/// A coin: when the car enters it, its own `Amount` goes onto the score before OnCollected
/// runs the collection chain. Colliders of anything but the car are ignored.
class CoinCollectable : public Collectable {
public:
    /// The points this coin adds; its own setting, apart from the base's Amount (which scene
    /// files cannot reach on a coin, as this one hides it).
    std::int32_t Amount = 1;

    void OnTriggerEnter(engine::Collider& other) override;
    void Collect() override;
};

}  // namespace game
