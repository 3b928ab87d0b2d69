/*
 * Keeps the saved level as one integer in the shared preferences; 0 doubles as the mark for
 * nothing stored.
 */
#include "game/gameflow/Prefs.h"

#include "engine/services/Preferences.h"

namespace game {

void Prefs::SaveLevel(int Level) { engine::Preferences::Shared().SetInt(LastLeftLevelKey, Level); }

int Prefs::GetLastLeftLevel(int InitialLevel) {
    int stored = engine::Preferences::Shared().GetInt(LastLeftLevelKey, 0);
    return stored == 0 ? InitialLevel : stored;
}

}  // namespace game
