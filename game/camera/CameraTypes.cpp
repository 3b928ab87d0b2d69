/*
 * Describes the camera components to the type registry by pairing string names with members.
 * Fields expose settings, signals expose events, and operations expose callable methods. Run-time
 * references, such as the cached main camera and the controller a gate has met, are left out
 * because the components fill those themselves.
 */
#include "game/camera/CameraTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraFollowerController.h"
#include "game/camera/CameraLookAtThis.h"
#include "game/camera/VistarigFollowOffsetChanger.h"
#include "game/camera/VistarigFollowOffsetController.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& registry) {
    using Controller = VistarigFollowOffsetController;
    // The operation SetNewOffset is bound to the one-argument wrapper, so a call by that name
    // leaves ChangeSpeed as it was. The two private field-of-view signals can be listed because
    // the header makes this function a friend. The strings IncreaseFieldOfView and
    // DecreaseFieldOfView are also what the controller passes to its repeat timers, so a rename
    // has to cover both places.
    registry.Add<Controller>("VistarigFollowOffsetController")
        .Field("ChangeSpeed", &Controller::ChangeSpeed)
        .Field("LensChangeTime", &Controller::LensChangeTime)
        .Signal("OnTargetSet", &Controller::OnTargetSet)
        .Signal("OnReachedTarget", &Controller::OnReachedTarget)
        .Signal("OnTargetFieldOfViewSet", &Controller::OnTargetFieldOfViewSet)
        .Signal("OnFieldOfViewChanged", &Controller::OnFieldOfViewChanged)
        .Operation("SetNewOffset", &Controller::SetNewOffsetKeepingSpeed)
        .Operation("SetTargetFieldOfView", &Controller::SetTargetFieldOfView)
        .Operation("SetIsAvailableTrue", &Controller::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &Controller::SetIsAvailableFalse)
        .Operation("StartIncreasingFieldOfview", &Controller::StartIncreasingFieldOfview)
        .Operation("StartDecreasingFieldOfview", &Controller::StartDecreasingFieldOfview)
        .Operation("StopIncreasingFieldOfview", &Controller::StopIncreasingFieldOfview)
        .Operation("StopDecreasingFieldOfview", &Controller::StopDecreasingFieldOfview)
        .Operation("IncreaseFieldOfView", &Controller::IncreaseFieldOfView)
        .Operation("DecreaseFieldOfView", &Controller::DecreaseFieldOfView)
        .Operation("CheckIfReachedToTargetFieldOfView",
                   &Controller::CheckIfReachedToTargetFieldOfView);

    registry.Add<VistarigFollowOffsetChanger>("VistarigFollowOffsetChanger")
        .Field("Target", &VistarigFollowOffsetChanger::Target)
        .Field("Speed", &VistarigFollowOffsetChanger::Speed);
    // No field is exposed, because OnStart overwrites Follower with the one found on its own
    // object.
    registry.Add<CameraFollowerController>("CameraFollowerController");
    registry.Add<CameraLookAtThis>("CameraLookAtThis")
        .Field("DegreesPerSecond", &CameraLookAtThis::DegreesPerSecond)
        .Field("AvailableOnStart", &CameraLookAtThis::AvailableOnStart)
        .Operation("SetIsAvailableTrue", &CameraLookAtThis::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &CameraLookAtThis::SetIsAvailableFalse);
}

}  // namespace game
