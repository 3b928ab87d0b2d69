#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/support/Enums.h"

namespace game {

class AnimationController;

/// A trigger volume that plays AnimationToStart on a controller when the car drives through,
/// then destroys its own object, so it acts once: a second collider of the car entering in
/// the same step (before the destruction takes effect) finds it already spent.
class AnimationStarter : public engine::Component {
public:
    // Settings.
    Enums::Animations AnimationToStart = Enums::Animations::Idle;
    engine::Ref<AnimationController> Animation;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
