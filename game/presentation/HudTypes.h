#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the HUD and result screens (UIManager).
void RegisterHudTypes(engine::TypeRegistry& registry);

}  // namespace game
