#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the game-flow components.
void RegisterGameflowTypes(engine::TypeRegistry& registry);

}  // namespace game
