#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace game {

class ObjectRotator;

/// The player's car. Other trigger components recognise the car by this component on the
/// object that enters them. It makes its object GameManager's Main, owns the death signal
/// (wired to the end request) and switches the finish spin on.
class Car : public engine::Component {
public:
    engine::Signal OnDie;
    /// The car's rotator, disabled until the finish; its object is the one carried to the end
    /// point.
    engine::Ref<ObjectRotator> Rotator;

    void OnStart() override;

    /// Raises OnDie.
    void Die();
    /// Enables the rotator when one is set.
    void StartRotating();
};

}  // namespace game
