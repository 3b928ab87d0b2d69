#include "game/camera/VistarigFollowOffsetController.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "game/support/Support.h"

namespace game {

void VistarigFollowOffsetController::OnCreate() {
    vistarigVirtualCamera = Owner().GetComponent<engine::VirtualCamera>();
    transposer = Owner().GetComponent<engine::CameraBody>();
    OnTargetSet.Subscribe(this, &VistarigFollowOffsetController::SetIsAvailableTrue);
    OnReachedTarget.Subscribe(this, &VistarigFollowOffsetController::SetIsAvailableFalse);
    OnReachedTarget.Subscribe(this, &VistarigFollowOffsetController::SetOffsetAsTarget);
    OnFieldOfViewChanged.Subscribe(this,
                                   &VistarigFollowOffsetController::CheckIfReachedToTargetFieldOfView);
}

engine::Vec3 VistarigFollowOffsetController::CurrentOffset() const {
    return transposer ? transposer->FollowOffset : engine::Vec3::Zero();
}

float VistarigFollowOffsetController::CurrentFieldOfView() const {
    return vistarigVirtualCamera ? vistarigVirtualCamera->FieldOfView : 0.0f;
}

void VistarigFollowOffsetController::OnPhysicsStep() {
    if (!isAvailable_ || !transposer) return;
    engine::Vec3 offset = transposer->FollowOffset;
    Direction = Support::GetMovementDirectionForPoints(offset, Target);
    // Per physics step, not per second: the speed is a distance per step.
    offset = offset + Direction * ChangeSpeed;
    transposer->FollowOffset = offset;
    if (Support::IsVectorMatchesWithPosition(offset, Target, ChangeSpeed, ChangeSpeed, false)) {
        OnReachedTarget.Raise();
    }
}

void VistarigFollowOffsetController::SetNewOffset(engine::Vec3 target, std::optional<float> speed) {
    Target = target;
    if (speed) ChangeSpeed = *speed;
    OnTargetSet.Raise();
}

void VistarigFollowOffsetController::SetOffsetAsTarget() {
    if (transposer) transposer->FollowOffset = Target;
}

void VistarigFollowOffsetController::SetTargetFieldOfView(float fieldOfView) {
    if (vistarigVirtualCamera) {
        // Nearest whole degree, halves to even (60.5 -> 60, 61.5 -> 62).
        vistarigVirtualCamera->FieldOfView = std::nearbyint(vistarigVirtualCamera->FieldOfView);
    }
    TargetFieldOfView = fieldOfView;
    float lens = CurrentFieldOfView();
    if (fieldOfView > lens) {
        StartIncreasingFieldOfview();
    } else if (fieldOfView < lens) {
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
    if (vistarigVirtualCamera) vistarigVirtualCamera->FieldOfView += 1.0f;
    OnFieldOfViewChanged.Raise();
}

void VistarigFollowOffsetController::DecreaseFieldOfView() {
    if (vistarigVirtualCamera) vistarigVirtualCamera->FieldOfView -= 1.0f;
    OnFieldOfViewChanged.Raise();
}

void VistarigFollowOffsetController::CheckIfReachedToTargetFieldOfView() {
    if (CurrentFieldOfView() == TargetFieldOfView) {
        StopDecreasingFieldOfview();
        StopIncreasingFieldOfview();
    }
}

}  // namespace game
