/*
 * Gathers the registration of the game's types, area by area, into one registry, and pairs it with
 * the engine's own for the global registry.
 */
#include "game/GameTypes.h"

#include "engine/EngineSetup.h"
#include "engine/core/TypeRegistry.h"
#include "game/behaviours/BehavioursTypes.h"
#include "game/camera/CameraTypes.h"
#include "game/customization/CustomizationTypes.h"
#include "game/gameflow/GameflowTypes.h"
#include "game/input/InputTypes.h"
#include "game/presentation/HudTypes.h"
#include "game/presentation/PresentationTypes.h"
#include "game/support/SupportTypes.h"
#include "game/vehicle/VehicleTypes.h"

namespace game {

// Has no once-only guard; that lies in RegisterAllTypes.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    RegisterSupportTypes(registry);
    RegisterInputTypes(registry);
    RegisterGameflowTypes(registry);
    RegisterCameraTypes(registry);
    RegisterBehavioursTypes(registry);
    RegisterVehicleTypes(registry);
    RegisterPresentationTypes(registry);
    RegisterHudTypes(registry);
    RegisterCustomizationTypes(registry);
}

void RegisterAllTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of registering everything twice.
    registered = true;
    engine::RegisterEngineTypes(engine::TypeRegistry::Global());
    RegisterGameTypes(engine::TypeRegistry::Global());
}

}  // namespace game
