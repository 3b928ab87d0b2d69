/*
 * Has the engine keep the owning object across scene loads.
 */
#include "game/support/PersistAcrossLoads.h"

#include "engine/core/Engine.h"

namespace game {

void PersistAcrossLoads::OnStart() { GetEngine().KeepAcrossLoads(Owner()); }

}  // namespace game
