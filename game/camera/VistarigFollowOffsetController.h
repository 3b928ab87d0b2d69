#pragma once

#include <optional>

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec3.h"
#include "game/camera/CameraTypes.h"
#include "game/support/IAvailability.h"

namespace game {

/// Moves the virtual camera's follow offset in straight steps of `ChangeSpeed` per physics step
/// towards `Target`, and its lens one whole degree every `LensChangeTime` seconds towards
/// `TargetFieldOfView`. Sits on the virtual camera's object.
///
/// Two limits the plain rules leave open:
/// - A negative `ChangeSpeed` counts as 0 (the offset stays, the movement stays on), so a typo
///   in a level cannot send the camera away for ever.
/// - The one-degree lens steps stop once the lens reaches or passes `TargetFieldOfView` in the
///   direction it set out in, so a target that is not a whole number of degrees ends one step
///   past it instead of stepping for ever.
class VistarigFollowOffsetController : public engine::Component, public IAvailability {
public:
    // Settings.
    float ChangeSpeed = 0.0f;
    float LensChangeTime = 0.05f;

    // Run-time state.
    engine::Vec3 Target;
    engine::Vec3 Direction;
    float TargetFieldOfView = 0.0f;
    engine::Signal OnTargetSet;
    engine::Signal OnReachedTarget;
    engine::Ref<engine::VirtualCamera> vistarigVirtualCamera;
    engine::Ref<engine::CameraBody> transposer;

    void OnCreate() override;
    void OnPhysicsStep() override;
    void WriteState(nlohmann::json& state) const override;

    /// New target offset; with a speed, also the new `ChangeSpeed`. Starts the movement.
    void SetNewOffset(engine::Vec3 target, std::optional<float> speed = std::nullopt);
    /// `SetNewOffset` without a speed: what input scripts and bindings call by name.
    void SetNewOffsetKeepingSpeed(engine::Vec3 target) { SetNewOffset(target); }
    void SetTargetFieldOfView(float fieldOfView);

    bool IsAvailable() const override { return isAvailable_; }
    void SetIsAvailableTrue() override { isAvailable_ = true; }
    void SetIsAvailableFalse() override { isAvailable_ = false; }

    void StartIncreasingFieldOfview();
    void StartDecreasingFieldOfview();
    void StopIncreasingFieldOfview();
    void StopDecreasingFieldOfview();
    void IncreaseFieldOfView();
    void DecreaseFieldOfView();
    void CheckIfReachedToTargetFieldOfView();

    /// The current follow offset (zero without a body component).
    engine::Vec3 CurrentOffset() const;
    /// The lens field of view (0 without a virtual camera).
    float CurrentFieldOfView() const;

private:
    friend void RegisterCameraTypes(engine::TypeRegistry& registry);

    void SetOffsetAsTarget();
    /// The offset step length: `ChangeSpeed`, never below 0.
    float StepLength() const;

    bool isAvailable_ = false;
    // +1 while the lens steps up towards the target, -1 down, 0 with no target to step to.
    int lensDirection_ = 0;
    engine::Signal OnTargetFieldOfViewSet;
    engine::Signal OnFieldOfViewChanged;
};

}  // namespace game
