#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/camera/CameraTypes.h"
#include "game/gameflow/GameflowTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterGameflowTypes(registry);
    RegisterCameraTypes(registry);
}

}  // namespace game
