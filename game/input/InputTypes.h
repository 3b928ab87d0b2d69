#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the pointer hub and its two sources: settings, signals and named operations.
/// Registering again adds nothing.
void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace game
