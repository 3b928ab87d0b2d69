/*
 * Plays animator states by name and runs the timed show and hide cycle built on them. Enum values
 * become names through MemberName, and the plays end in the string overload of PlayAnimation,
 * which holds the one animator check. InfoAnimationController raises a signal after playing Show
 * or Hide, and the handlers subscribed in OnStart keep IsShown and the countdown in step.
 */
#include "game/presentation/AnimationController.h"

#include "engine/core/SceneObject.h"

namespace game {
namespace {

// Looks the value up among the enum's listed members. A value with no listed member comes back as
// its number in text, so 42 gives "42".
template <class E>
std::string MemberName(E value) {
    for (const auto& member : EnumMembers<E>()) {
        if (member.Value == value) return std::string(member.Name);
    }
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void AnimationController::OnCreate() {
    animator = Owner().GetComponent<engine::Animator>();
    if (ApplyStartAnimation) PlayAnimation(StartAnimation, false);
}

void AnimationController::PlayAnimation(Enums::Animations animation, bool ByTrigger,
                                        std::optional<int> Layer) {
    PlayAnimation(MemberName(animation), ByTrigger, Layer);
}

void AnimationController::PlayAnimation(const std::string& animation, bool ByTrigger,
                                        std::optional<int> Layer) {
    if (!animator || !animator->IsActiveAndEnabled()) return;
    if (ByTrigger) {
        animator->SetTrigger(animation);
        return;
    }
    animator->Play(animation, Layer);
}

void AnimationController::PlayHideInvoker(float Time) {
    if (IsInvoking("PlayHide")) return;
    Invoke("PlayHide", Time);
}

void AnimationController::PlayHide() { PlayAnimation(Enums::Animations::Hide, false); }

// Show and Hide only raise the signals. Before these subscriptions exist, Show plays its state but
// neither sets IsShown nor starts the countdown.
void InfoAnimationController::OnStart() {
    ShowStarted.Subscribe(this, &InfoAnimationController::SetIsShownTrue);
    ShowStarted.Subscribe(this, &InfoAnimationController::StartHiding);
    HideStarted.Subscribe(this, &InfoAnimationController::StopHiding);
    HideStarted.Subscribe(this, &InfoAnimationController::SetIsShownFalse);
}

// This overload hides the base ones in C++ name lookup, so the base call has to be qualified.
void InfoAnimationController::PlayAnimation(Enums::InfoAnimations animation) {
    AnimationController::PlayAnimation(MemberName(animation), false);
}

void InfoAnimationController::ShowOrPop() {
    if (IsShown) {
        PlayAnimation(Enums::InfoAnimations::Pop);
    } else {
        Show();
    }
}

void InfoAnimationController::Show() {
    PlayAnimation(Enums::InfoAnimations::Show);
    ShowStarted.Raise();
}

void InfoAnimationController::Pop() { PlayAnimation(Enums::InfoAnimations::Pop); }

void InfoAnimationController::Hide() {
    PlayAnimation(Enums::InfoAnimations::Hide);
    HideStarted.Raise();
}

void InfoAnimationController::Hidden() { PlayAnimation(Enums::InfoAnimations::Hidden); }

// Cancelling first leaves a single pending Hide. With HideTime 2, a Show at second 0 and another
// at 1.5 hide the element at 3.5, not at 2.
void InfoAnimationController::StartHiding() {
    StopHiding();
    Invoke("Hide", HideTime);
}

void InfoAnimationController::StopHiding() {
    if (IsInvoking("Hide")) CancelInvoke("Hide");
}

void InfoAnimationController::WriteState(nlohmann::json& state) const {
    state["IsShown"] = IsShown;
}

void UIAnimationController::PlayPop() { PlayAnimation(Enums::Animations::Pop, false); }

void CoverAnimationController::PlayShow() { PlayAnimation(Enums::Animations::Show, false); }

void CoverAnimationController::PlayHide() { PlayAnimation(Enums::Animations::Hide, false); }

}  // namespace game
