/*
 * Holds the score and announces its changes. SetScore and IncreaseScore store first and raise
 * afterwards, and ResetScore goes through SetScore, so it raises OnScoreChanged even when the
 * score was already 0.
 */
#include "game/gameflow/ScoreManager.h"

#include <nlohmann/json.hpp>

#include "game/presentation/UIManager.h"

namespace game {

void ScoreManager::OnStart() {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    OnScoreChanged.Subscribe(ui, &UIManager::DisplayScoreText);
    ui->DisplayScoreText();
}

void ScoreManager::ResetScore() { SetScore(0); }

void ScoreManager::SetScore(std::int32_t score) {
    Score = score;
    OnScoreChanged.Raise();
}

// With Score at 2147483647, an amount of 1 gives -2147483648.
void ScoreManager::IncreaseScore(std::int32_t amount) {
    // Unsigned addition wraps by definition; the conversion back is modular since C++20.
    Score = static_cast<std::int32_t>(static_cast<std::uint32_t>(Score) +
                                      static_cast<std::uint32_t>(amount));
    OnScoreChanged.Raise();
    OnScoreIncreased.Raise();
}

void ScoreManager::WriteState(nlohmann::json& state) const { state["Score"] = Score; }

}  // namespace game
