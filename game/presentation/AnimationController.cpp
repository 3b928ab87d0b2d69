#include "game/presentation/AnimationController.h"

namespace game {

void AnimationController::OnCreate() { animator = GetComponent<engine::Animator>(); }

void AnimationController::PlayAnimation(const std::string& animation, bool ByTrigger,
                                        std::optional<int> Layer) {
    (void)ByTrigger;
    if (!animator || !animator->IsActiveAndEnabled()) return;
    animator->Play(animation, Layer);
}

void UIAnimationController::PlayPop() { PlayAnimation("Pop"); }

}  // namespace game
