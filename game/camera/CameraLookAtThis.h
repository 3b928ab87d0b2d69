#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/support/IAvailability.h"

namespace game {

/// Sits on an object the main camera should look at: while available, every physics step
/// turns the main camera the fraction t = step length x `DegreesPerSecond` (clamped to 0..1)
/// of the way towards facing this object, up as close to world up as possible.
class CameraLookAtThis : public engine::Component, public IAvailability {
public:
    // Settings.
    float DegreesPerSecond = 10.0f;
    bool AvailableOnStart = false;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void WriteState(nlohmann::json& state) const override;

    bool IsAvailable() const override { return isAvailable_; }
    void SetIsAvailableTrue() override { isAvailable_ = true; }
    void SetIsAvailableFalse() override { isAvailable_ = false; }

private:
    bool isAvailable_ = false;
    engine::Ref<engine::SceneObject> MainCamera;
    engine::Vec3 Target;
    engine::Quat TargetRot;
};

}  // namespace game
