#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the animation controllers and the animation starter.
void RegisterPresentationTypes(engine::TypeRegistry& registry);

}  // namespace game
