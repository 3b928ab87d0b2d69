#pragma once

namespace engine {

class TypeRegistry;

/// Registers VirtualCamera and CameraBody.
void RegisterCameraRigTypes(TypeRegistry& registry);

}  // namespace engine
