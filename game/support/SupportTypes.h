#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the game's enumerations (so scene files name members, e.g. "Axises": "Z") and
/// the support components.
void RegisterSupportTypes(engine::TypeRegistry& registry);

}  // namespace game
