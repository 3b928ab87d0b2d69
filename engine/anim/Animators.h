#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
class TypeRegistry;

/// Advances every enabled Animator on an active object at frame step 7, after the tweens,
/// by the frame's scaled length (a time scale of 0 freezes them), in creation order.
class Animators : public EngineSystem {
public:
    void Attach(Engine& engine) override { engine_ = &engine; }
    void AfterScheduler(float deltaSeconds) override;

private:
    Engine* engine_ = nullptr;
    std::vector<Animator*> animators_;  // this frame's, kept to reuse its memory
};

/// Registers the Animator component.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
