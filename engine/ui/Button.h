#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/UiBinding.h"

namespace engine {

/// A clickable area: its object's rect (see RectTransform). UiSystem clicks it when a press
/// (mouse button 0, or the first touch) begins and ends inside the rect while the button is
/// interactive; the topmost interactive button under the press point takes the press.
///
/// A click calls the OnClick bindings in order, then raises Clicked. A button without a
/// RectTransform on its object can still be clicked from code but never by a press.
class Button : public Component {
public:
    /// Off: presses pass through as if the button were not there.
    bool Interactable = true;
    std::vector<UiBinding> OnClick;
    /// Raised after the bindings of every click.
    engine::Signal Clicked;

    /// Enabled, on an active object, and Interactable.
    bool IsInteractive() const { return IsActiveAndEnabled() && Interactable; }
    /// Runs the click now (bindings, then Clicked) whatever the button's state; presses only
    /// get here when IsInteractive().
    void Click();
};

}  // namespace engine
