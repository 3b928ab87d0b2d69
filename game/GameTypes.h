#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers every game component and enumeration with the engine's type registry, so that
/// scene files, instantiation and named calls can reach them by name.
void RegisterGameTypes(engine::TypeRegistry& registry);

/// Registers the engine's and the game's types with the global registry, once per process.
/// Everything that loads scenes (the app, tests, benchmarks) calls this first.
void RegisterAllTypes();

}  // namespace game
