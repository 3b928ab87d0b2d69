#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Manager.h"
#include "engine/core/Signal.h"
#include "engine/math/Rgba.h"
#include "game/customization/SelectionColor.h"
#include "game/support/ILocker.h"

namespace game {

/// Per-scene manager of the color choice. Color gates register their colors under ids before
/// the first frame; the first gate the car passes chooses the id and locks the choice (its
/// own LockThis is the first handler of OnSelectionIdSet). Pick-ups add points to their ids.
///
/// The color rule: the level is won when the points of the chosen id are at least those of
/// every other id together (a tie wins, so does a level with no points). With
/// `WinAccordingToColorCollection` set the rule overwrites the win flag at every end request,
/// whatever ended the run, the car's death included.
class SelectionManager : public engine::Manager<SelectionManager>, public ILocker {
public:
    /// The color of an id without an entry.
    engine::Rgba DefaultColor = engine::Rgba::White();
    /// The known ids in order; AddToSelectionColors adds no second entry for an id.
    std::vector<SelectionColor> SelectionColors;
    bool WinAccordingToColorCollection = false;

    /// Raised whenever the chosen id is set.
    engine::Signal OnSelectionIdSet;

    void OnCreate() override;
    void OnStart() override;

    /// The chosen id: 0 until a gate chooses one.
    std::int32_t SelectionId() const { return selectionId_; }
    /// When not locked: sets the chosen id, then raises OnSelectionIdSet; else nothing.
    void SetSelectionId(std::int32_t id);

    bool IsLocked() const override { return isLocked_; }
    void LockThis() override { isLocked_ = true; }
    void UnlockThis() override { isLocked_ = false; }

    /// Appends `selection` unless an entry with its id exists (the first registration stays).
    void AddToSelectionColors(const SelectionColor& selection);
    /// One more point for the first entry of `id`; nothing when there is none.
    void IncreaseSelection(std::int32_t id);
    /// The first entry of `id`, or nullptr. Careful: the pointer is good until the list grows.
    SelectionColor* GetSelection(std::int32_t id);
    /// That entry's color, or DefaultColor.
    engine::Rgba GetSelectionColor(std::int32_t id);
    /// Replaces every handler of OnSelectionIdSet (the lock included) by one that does nothing.
    void ClearEvents();

    /// The color rule.
    bool IsWonAccordingToSelection() const;
    /// GameManager's win flag becomes the rule's result; nothing without a GameManager.
    void SetWonAccordingToSelection();

    /// `SelectionId`, `IsLocked`, `scores` ({"id": points}) and `wonAccordingToSelection`.
    void WriteState(nlohmann::json& state) const override;

private:
    std::int32_t selectionId_ = 0;
    bool isLocked_ = false;
};

}  // namespace game
