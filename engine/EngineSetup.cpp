#include "engine/EngineSetup.h"

#include "engine/camrig/CameraRigTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterCameraRigTypes(registry);
}

void AddStandardSystems(Engine& engine) {
    (void)engine;
}

}  // namespace engine
