#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the camera components.
void RegisterCameraTypes(engine::TypeRegistry& registry);

}  // namespace game
