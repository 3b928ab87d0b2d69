#pragma once

namespace engine {

class Engine;
class TypeRegistry;

/// Registers every component type and asset kind the engine itself provides.
void RegisterEngineTypes(TypeRegistry& registry);

/// Adds the systems every engine runs, with or without a window: input, physics, tweens,
/// the camera rig and the recording audio backend. The window backend adds its renderer.
void AddStandardSystems(Engine& engine);

}  // namespace engine
