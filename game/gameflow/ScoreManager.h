#pragma once

#include <cstdint>

#include "engine/core/Manager.h"
#include "engine/core/Signal.h"

namespace game {

/// The run's score: 0 in every freshly loaded level, raised by coins, shown by the HUD.
/// Not stored between levels.
///
/// The operations set the value first and then raise OnScoreChanged (and OnScoreIncreased
/// after an increase), so handlers read the new score. Writing Score directly raises nothing.
class ScoreManager : public engine::Manager<ScoreManager> {
public:
    std::int32_t Score = 0;

    engine::Signal OnScoreChanged;
    /// Raised after OnScoreChanged by IncreaseScore only.
    engine::Signal OnScoreIncreased;

    /// Hooks the HUD's score text to OnScoreChanged and shows the score once, so the text is
    /// right whether or not GameManager's reset ran first. Skipped without a UIManager.
    void OnStart() override;

    void ResetScore();
    void SetScore(std::int32_t score);
    /// Adds `amount` (negative lowers the score); the sum wraps as 32-bit two's complement.
    void IncreaseScore(std::int32_t amount);

    /// `Score`.
    void WriteState(nlohmann::json& state) const override;
};

}  // namespace game
