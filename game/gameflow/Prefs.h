#pragma once

#include <string_view>

namespace game {

/// The saved level: one integer under "Level" in the player's preferences (prefs.json in the
/// data folder). Nothing else of the game is saved.
class Prefs {
public:
    /// Stores `Level` under "Level". A failed write is logged by the preferences and the game
    /// goes on; the value still holds for this session.
    static void SaveLevel(int Level);
    /// The stored level, or `InitialLevel` when nothing (or 0) is stored.
    static int GetLastLeftLevel(int InitialLevel);

private:
    static constexpr std::string_view LastLeftLevelKey = "Level";
};

}  // namespace game
