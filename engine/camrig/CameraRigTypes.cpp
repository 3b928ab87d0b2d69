/*
 * Binds the fields of the camera rig's two components to the string names the registry knows them
 * by; changing a string changes the name scene files must use.
 */
#include "engine/camrig/CameraRigTypes.h"

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterCameraRigTypes(TypeRegistry& registry) {
    registry.Add<VirtualCamera>("VirtualCamera")
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .Field("priority", &VirtualCamera::priority);
    registry.Add<CameraBody>("CameraBody").Field("followOffset", &CameraBody::followOffset);
}

}  // namespace engine
