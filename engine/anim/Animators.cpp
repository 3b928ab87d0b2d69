#include "engine/anim/Animators.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void Animators::AfterScheduler(float deltaSeconds) {
    // Raw pointers stay valid through the pass: destruction waits for the end of the frame.
    engine_->GetScene().FindComponentsOfType(animators_);
    for (Animator* animator : animators_) {
        if (animator->IsActiveAndEnabled()) animator->Advance(deltaSeconds);
    }
}

void RegisterAnimationTypes(TypeRegistry& registry) { Animator::Register(registry); }

}  // namespace engine
