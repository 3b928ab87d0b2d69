#pragma once

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// Plays states by name on the animator of its own object (looked up at creation). A missing,
/// inactive or disabled animator makes every play do nothing.
class AnimationController : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void OnCreate() override;
    /// Plays `animation` (ByTrigger and Layer are passed on as given; no trigger support yet).
    void PlayAnimation(const std::string& animation, bool ByTrigger = false,
                       std::optional<int> Layer = std::nullopt);
};

/// The score label's controller: pops it.
class UIAnimationController : public AnimationController {
public:
    /// Plays "Pop".
    void PlayPop();
};

}  // namespace game
