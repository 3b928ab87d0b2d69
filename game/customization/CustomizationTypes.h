#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the car customization components: parts, colors, materials, paint, effects, covers.
void RegisterCustomizationTypes(engine::TypeRegistry& registry);

}  // namespace game
