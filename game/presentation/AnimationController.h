#pragma once

#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/support/Enums.h"

namespace game {

/// Drives the animator on its own object by state name: plays a state (or sets a trigger),
/// can play a start state at creation, and can play "Hide" after a delay.
///
/// Every play goes through one guard: with no animator on the object, or one that is disabled
/// or on an inactive object, nothing happens.
class AnimationController : public engine::Component {
public:
    // Settings.
    bool ApplyStartAnimation = false;
    Enums::Animations StartAnimation = Enums::Animations::Idle;

    /// The animator on this object, looked up at creation (none when the object has none).
    engine::Ref<engine::Animator> animator;

    /// Looks up the animator, then plays StartAnimation when ApplyStartAnimation is set.
    void OnCreate() override;

    /// Plays the state named after the member (or sets the trigger of that name).
    void PlayAnimation(Enums::Animations animation, bool ByTrigger,
                       std::optional<int> Layer = std::nullopt);
    /// Plays the state `animation` on `Layer`, or the first state of that name without one;
    /// with ByTrigger, sets the trigger `animation` instead.
    void PlayAnimation(const std::string& animation, bool ByTrigger,
                       std::optional<int> Layer = std::nullopt);
    /// Binding form: the state by name, no trigger, no layer.
    void PlayAnimationByName(std::string animation) { PlayAnimation(animation, false); }
    /// Schedules PlayHide after `Time` seconds, unless one is already scheduled.
    void PlayHideInvoker(float Time);
    /// Plays "Hide".
    void PlayHide();
};

/// A show, pop, hide cycle: Show starts a countdown of HideTime after which it hides itself.
class InfoAnimationController : public AnimationController {
public:
    /// Setting: seconds a shown element stays before it hides by itself.
    float HideTime = 0.0f;
    /// True between a show and the next hide.
    bool IsShown = false;

    /// Subscribes the shown flag and the countdown to ShowStarted and HideStarted.
    void OnStart() override;

    /// Pops while shown (the countdown runs on), shows otherwise.
    void ShowOrPop();
    /// Plays "Show", sets IsShown and (re)starts the countdown.
    void Show();
    /// Plays "Pop"; IsShown and the countdown stay as they are.
    void Pop();
    /// Plays "Hide", cancels the countdown and clears IsShown.
    void Hide();
    /// Plays "Hidden"; IsShown and the countdown stay as they are.
    void Hidden();
    /// Restarts the countdown: Hide runs HideTime seconds from now.
    void StartHiding();
    /// Cancels a pending Hide.
    void StopHiding();

    void WriteState(nlohmann::json& state) const override;

private:
    void SetIsShownTrue() { IsShown = true; }
    void SetIsShownFalse() { IsShown = false; }
    void PlayAnimation(Enums::InfoAnimations animation);

    engine::Signal ShowStarted;
    engine::Signal HideStarted;
};

/// The score label's animation: a pop.
class UIAnimationController : public AnimationController {
public:
    /// Plays "Pop".
    void PlayPop();
};

/// The animation of a cover the car wears: shown and hidden by state.
class CoverAnimationController : public AnimationController {
public:
    /// Plays "Show".
    void PlayShow();
    /// Plays "Hide". Declared beside the base's PlayHide, with the same effect; a named call
    /// of "PlayHide" on a cover reaches this one.
    void PlayHide();
};

}  // namespace game
