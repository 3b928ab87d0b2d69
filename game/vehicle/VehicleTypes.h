#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

/// Registers the position-stepped car's components: the sideways drag, its yaw-and-lean
/// variant, the forward motion, speed zones, the speed controller and the speed limiter.
/// Call after the game's enumerations are registered, so Axis settings read member names.
/// Registering again adds nothing.
void RegisterVehicleTypes(engine::TypeRegistry& registry);

}  // namespace game
