/*
 * Holds the chosen id and the points per id, and turns them into GameManager's win flag when the
 * end is requested. A choice raises OnSelectionIdSet, whose handler LockThis then makes
 * SetSelectionId ignore later calls until UnlockThis. Lookups by id go through GetSelection, a
 * linear search that returns the first match.
 */
#include "game/customization/SelectionManager.h"

#include <nlohmann/json.hpp>

#include "game/gameflow/GameManager.h"

namespace game {

void SelectionManager::OnCreate() {
    Manager<SelectionManager>::OnCreate();
    OnSelectionIdSet.Subscribe(this, &SelectionManager::LockThis);
}

void SelectionManager::OnStart() {
    GameManager* game = GameManager::Instance.Get();
    if (WinAccordingToColorCollection && game) {
        // OnGameEndedInvoked is raised before OnGameEnded, so the flag is already set when WinGame
        // and LoseGame read it.
        game->OnGameEndedInvoked.Subscribe(this, &SelectionManager::SetWonAccordingToSelection);
    }
}

void SelectionManager::SetSelectionId(std::int32_t id) {
    if (isLocked_) return;
    selectionId_ = id;
    OnSelectionIdSet.Raise();
}

void SelectionManager::AddToSelectionColors(const SelectionColor& selection) {
    if (GetSelection(selection.Id)) return;
    SelectionColors.push_back(selection);
}

void SelectionManager::IncreaseSelection(std::int32_t id) {
    if (SelectionColor* entry = GetSelection(id)) ++entry->Score;
}

SelectionColor* SelectionManager::GetSelection(std::int32_t id) {
    for (SelectionColor& entry : SelectionColors) {
        if (entry.Id == id) return &entry;
    }
    return nullptr;
}

engine::Rgba SelectionManager::GetSelectionColor(std::int32_t id) {
    const SelectionColor* entry = GetSelection(id);
    return entry ? entry->color : DefaultColor;
}

void SelectionManager::ClearEvents() {
    OnSelectionIdSet.Clear();
    // If the choice is still open at this point, SetSelectionId no longer locks it, and each later
    // call replaces the id.
    OnSelectionIdSet.Subscribe([] {});
}

// With id 1 chosen and points 1: 3, 2: 2, 3: 2, the sums are 3 against 4 and the level is lost;
// one more point for id 1 makes 4 against 4, a win.
bool SelectionManager::IsWonAccordingToSelection() const {
    // 64-bit sums: points are 32-bit and a long level must not wrap them.
    std::int64_t chosen = 0;
    std::int64_t others = 0;
    for (const SelectionColor& entry : SelectionColors) {
        (entry.Id == selectionId_ ? chosen : others) += entry.Score;
    }
    return chosen >= others;
}

void SelectionManager::SetWonAccordingToSelection() {
    if (GameManager* game = GameManager::Instance.Get()) {
        game->SetIsGameWon(IsWonAccordingToSelection());
    }
}

void SelectionManager::WriteState(nlohmann::json& state) const {
    state["SelectionId"] = selectionId_;
    state["IsLocked"] = isLocked_;
    nlohmann::json scores = nlohmann::json::object();
    for (const SelectionColor& entry : SelectionColors) {
        // Entries listed in advance may repeat an id; their points are added under one key, so 2
        // and 3 for id 1 are written as 5.
        scores[std::to_string(entry.Id)] = scores.value(std::to_string(entry.Id), 0) + entry.Score;
    }
    state["scores"] = std::move(scores);
    state["wonAccordingToSelection"] = IsWonAccordingToSelection();
}

}  // namespace game
