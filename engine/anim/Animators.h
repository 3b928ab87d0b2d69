#pragma once

#include <cstdint>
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
    void SceneUnloading(Scene& scene) override;
    void AfterScheduler(float deltaSeconds) override;

private:
    Engine* engine_ = nullptr;
    // The animators of listed_ at its StructureStamp listedStamp_: the list changes only with
    // the scene's structure (components made or destroyed, activity), so it is made again
    // only then.
    std::vector<Animator*> animators_;
    const Scene* listed_ = nullptr;
    std::uint64_t listedStamp_ = 0;
};

/// Registers the Animator component.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
