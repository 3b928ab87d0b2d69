#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec3.h"
#include "game/behaviours/IGeneration.h"

namespace game {

/// Spawns one copy of the `Effect` template at the spawn point each time it is asked, optionally
/// under `InstantiationParent`, and destroys it `DestroyTime` seconds later when that is above
/// 0. Each spawned effect lives on its own: destroying the controller leaves it in place.
class EffectController : public engine::Component, public IGeneration {
public:
    // Settings.
    /// A name for level designers; nothing reads it.
    std::string Id;
    /// Template object to copy.
    engine::Ref<engine::SceneObject> Effect;
    /// Seconds a spawned effect lives; 0 or less keeps it for good.
    float DestroyTime = 0.0f;
    /// Spawn point (its world position); the controller's own object when left empty.
    engine::Ref<engine::SceneObject> InstantiateTo;
    /// Parent given to a spawned effect, keeping its world pose; none leaves it at the root.
    engine::Ref<engine::SceneObject> InstantiationParent;
    /// At creation, make the controller's own object the InstantiationParent.
    bool SetInstantiationParentAsThis = false;

    /// Part of IGeneration; this controller never raises it.
    engine::Signal OnGenerated;

    void OnCreate() override;

    /// Spawns at the spawn point's world position; ignores IsGenerated. Does nothing without
    /// an Effect or once the spawn point has been destroyed.
    void Generation() override;
    /// Spawns at `position` with the template's own world rotation.
    void Generation(engine::Vec3 position);
    /// Spawns unless IsGenerated is set (collectables use this, the win and arrival effects
    /// use Generation).
    void StartGeneration();

    bool IsGenerated() const override { return isGenerated_; }
    void SetIsGenerated(bool isGenerated) override { isGenerated_ = isGenerated; }
    void SetIsGeneratedTrue() override { isGenerated_ = true; }
    engine::Signal& GeneratedSignal() override { return OnGenerated; }

    /// The most recently spawned effect (empty once it has been destroyed).
    engine::Ref<engine::SceneObject> GeneratedObject;

private:
    bool isGenerated_ = false;
};

}  // namespace game
