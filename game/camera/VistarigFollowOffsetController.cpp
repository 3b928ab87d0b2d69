/*
 * Runs two separate motions on one virtual camera object: the follow offset advances in the
 * physics step, the lens through named repeat timers. Both rely on signals that OnCreate wires to
 * the class's own methods. A new offset raises OnTargetSet, which turns the stepping on; arrival
 * raises OnReachedTarget, which turns it off and snaps the offset. Each lens step raises
 * OnFieldOfViewChanged, whose handler decides whether the timers stop.
 */
#include "game/camera/VistarigFollowOffsetController.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "game/support/Support.h"
#include "engine/core/FieldCodec.h"

namespace game {

void VistarigFollowOffsetController::OnCreate() {
    vistarigVirtualCamera = Owner().GetComponent<engine::VirtualCamera>();
    transposer = Owner().GetComponent<engine::CameraBody>();
    // These subscriptions are what start and stop the offset motion, so a SetNewOffset call before
    // this point stores its target but leaves the stepping off.
    OnTargetSet.Subscribe(this, &VistarigFollowOffsetController::SetIsAvailableTrue);
    OnReachedTarget.Subscribe(this, &VistarigFollowOffsetController::SetIsAvailableFalse);
    OnReachedTarget.Subscribe(this, &VistarigFollowOffsetController::SetOffsetAsTarget);
    OnFieldOfViewChanged.Subscribe(this,
                                   &VistarigFollowOffsetController::CheckIfReachedToTargetFieldOfView);
}

engine::Vec3 VistarigFollowOffsetController::CurrentOffset() const {
    return transposer ? transposer->followOffset : engine::Vec3::Zero();
}

float VistarigFollowOffsetController::CurrentFieldOfView() const {
    return vistarigVirtualCamera ? vistarigVirtualCamera->fieldOfView : 0.0f;
}

void VistarigFollowOffsetController::OnPhysicsStep() {
    if (!isAvailable_ || !transposer) return;
    engine::Vec3 offset = transposer->followOffset;
    Direction = Support::GetMovementDirectionForPoints(offset, Target);
    // Per physics step, not per second: the speed is a distance per step.
    float step = StepLength();
    offset = offset + Direction * step;
    transposer->followOffset = offset;
    // The step length doubles as the tolerance. Starting 1.0 away along one axis with steps of
    // 0.3, the gap shrinks to 0.7, 0.4, then 0.1, which is within one step; SetOffsetAsTarget then
    // closes the rest.
    if (Support::IsVectorMatchesWithPosition(offset, Target, step, step, false)) {
        OnReachedTarget.Raise();
    }
}

float VistarigFollowOffsetController::StepLength() const {
    // Non-finite speeds are caught first, because std::max(NaN, 0) returns its first argument, and
    // that NaN would spread into the offset.
    return std::isfinite(ChangeSpeed) ? std::max(ChangeSpeed, 0.0f) : 0.0f;
}

void VistarigFollowOffsetController::SetNewOffset(engine::Vec3 target, std::optional<float> speed) {
    Target = target;
    if (speed) ChangeSpeed = *speed;
    OnTargetSet.Raise();
}

void VistarigFollowOffsetController::SetOffsetAsTarget() {
    if (transposer) transposer->followOffset = Target;
}

// Rounds the lens before comparing, so that one-degree steps can land exactly on a whole target:
// 60.4 becomes 60 and reaches 63 in three steps. The chosen direction is kept for
// CheckIfReachedToTargetFieldOfView.
void VistarigFollowOffsetController::SetTargetFieldOfView(float fieldOfView) {
    if (vistarigVirtualCamera) {
        // Nearest whole degree, halves to even (60.5 -> 60, 61.5 -> 62).
        vistarigVirtualCamera->fieldOfView = std::nearbyint(vistarigVirtualCamera->fieldOfView);
    }
    TargetFieldOfView = fieldOfView;
    float lens = CurrentFieldOfView();
    lensDirection_ = 0;
    if (fieldOfView > lens) {
        lensDirection_ = 1;
        StartIncreasingFieldOfview();
    } else if (fieldOfView < lens) {
        lensDirection_ = -1;
        StartDecreasingFieldOfview();
    }
    OnTargetFieldOfViewSet.Raise();
}

void VistarigFollowOffsetController::StartIncreasingFieldOfview() {
    StopIncreasingFieldOfview();
    InvokeRepeating("IncreaseFieldOfView", LensChangeTime, LensChangeTime);
}

void VistarigFollowOffsetController::StartDecreasingFieldOfview() {
    StopDecreasingFieldOfview();
    InvokeRepeating("DecreaseFieldOfView", LensChangeTime, LensChangeTime);
}

void VistarigFollowOffsetController::StopIncreasingFieldOfview() {
    if (IsInvoking("IncreaseFieldOfView")) CancelInvoke("IncreaseFieldOfView");
}

void VistarigFollowOffsetController::StopDecreasingFieldOfview() {
    if (IsInvoking("DecreaseFieldOfView")) CancelInvoke("DecreaseFieldOfView");
}

void VistarigFollowOffsetController::IncreaseFieldOfView() {
    if (vistarigVirtualCamera) vistarigVirtualCamera->fieldOfView += 1.0f;
    OnFieldOfViewChanged.Raise();
}

void VistarigFollowOffsetController::DecreaseFieldOfView() {
    if (vistarigVirtualCamera) vistarigVirtualCamera->fieldOfView -= 1.0f;
    OnFieldOfViewChanged.Raise();
}

void VistarigFollowOffsetController::CheckIfReachedToTargetFieldOfView() {
    float lens = CurrentFieldOfView();
    bool reached = lens == TargetFieldOfView;
    // Equality alone would miss a fractional target: going up from 60 to 62.5, the lens reads 61,
    // 62, 63, and the last value ends the stepping here.
    bool passed = (lensDirection_ > 0 && lens > TargetFieldOfView) ||
                  (lensDirection_ < 0 && lens < TargetFieldOfView);
    if (reached || passed) {
        StopDecreasingFieldOfview();
        StopIncreasingFieldOfview();
    }
}

void VistarigFollowOffsetController::WriteState(nlohmann::json& state) const {
    auto vector = engine::FieldCodec<engine::Vec3>::Write;
    state["IsAvailable"] = isAvailable_;
    state["Target"] = vector(Target);
    state["Direction"] = vector(Direction);
    state["TargetFieldOfView"] = TargetFieldOfView;
    state["followOffset"] = vector(CurrentOffset());
    state["fieldOfView"] = CurrentFieldOfView();
}

}  // namespace game
