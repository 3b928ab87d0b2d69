/*
 * Makes the support enumerations and the PersistAcrossLoads component known to the engine's type
 * registry. RegisterEnum turns the tables of Enums.h into owned strings and plain ints, so a
 * member left out of its table is not registered either.
 */
#include "game/support/SupportTypes.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/support/Enums.h"
#include "game/support/PersistAcrossLoads.h"

namespace game {
namespace {

template <class E>
void RegisterEnum(engine::TypeRegistry& registry, const char* name) {
    std::vector<std::pair<std::string, int>> members;
    for (const auto& member : EnumMembers<E>()) {
        members.emplace_back(std::string(member.Name), static_cast<int>(member.Value));
    }
    // The prefix makes "Axises" known to the registry as "Enums.Axises".
    registry.Enum<E>(std::string("Enums.") + name, std::move(members));
}

}  // namespace

// A new enumeration needs its own line here as well as its table in Enums.h.
void RegisterSupportTypes(engine::TypeRegistry& registry) {
    RegisterEnum<Enums::Animations>(registry, "Animations");
    RegisterEnum<Enums::WheelDirection>(registry, "WheelDirection");
    RegisterEnum<Enums::InfoAnimations>(registry, "InfoAnimations");
    RegisterEnum<Enums::Axises>(registry, "Axises");
    RegisterEnum<Enums::EulerLimits>(registry, "EulerLimits");
    RegisterEnum<Enums::CoverTypes>(registry, "CoverTypes");
    RegisterEnum<Enums::CarPartType>(registry, "CarPartType");
    RegisterEnum<Enums::CarEffectTypes>(registry, "CarEffectTypes");
    RegisterEnum<Enums::CarEffects>(registry, "CarEffects");
    registry.Add<PersistAcrossLoads>("PersistAcrossLoads");
}

}  // namespace game
