#include "engine/camrig/CameraRigTypes.h"

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraRigTypes(TypeRegistry& registry) {
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("Follow", &VirtualCamera::Follow)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("FieldOfView", &VirtualCamera::FieldOfView)
        .Field("Priority", &VirtualCamera::Priority);
    registry.Add<CameraBody>("CameraBody").Field("FollowOffset", &CameraBody::FollowOffset);
}

}  // namespace engine
