#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the object behaviours (fly-to, rotators, floaters, re-parenting, pose reset,
/// spawners and burst objects) with their settings, operations and signals.
void RegisterBehavioursTypes(engine::TypeRegistry& registry);

}  // namespace game
