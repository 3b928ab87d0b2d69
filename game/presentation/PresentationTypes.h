#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the animation controllers, the animation starter, the sound and analytics
/// managers.
void RegisterPresentationTypes(engine::TypeRegistry& registry);

}  // namespace game
