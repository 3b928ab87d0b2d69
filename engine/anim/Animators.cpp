#include "engine/anim/Animators.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

void Animators::SceneUnloading(Scene& scene) {
    if (listed_ == &scene) listed_ = nullptr;
}

void Animators::AfterScheduler(float deltaSeconds) {
    // Raw pointers stay valid through the pass: destruction waits for the end of the frame,
    // and changes the structure stamp, so that the next pass lists the animators again.
    const Scene& scene = engine_->GetScene();
    if (listed_ != &scene || listedStamp_ != scene.StructureStamp()) {
        scene.FindComponentsOfType(animators_);
        listed_ = &scene;
        listedStamp_ = scene.StructureStamp();
    }
    for (Animator* animator : animators_) {
        if (animator->IsActiveAndEnabled()) animator->Advance(deltaSeconds);
    }
}

void RegisterAnimationTypes(TypeRegistry& registry) { Animator::Register(registry); }

}  // namespace engine
