#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every game component and enumeration with the engine's type registry, so that
/// scene files, instantiation and named calls can reach them by name.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
