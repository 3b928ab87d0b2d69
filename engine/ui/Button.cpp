#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    // A binding may change the list (or destroy this button at the end of the frame).
    std::vector<UiBinding> bindings = OnClick;
    for (const UiBinding& binding : bindings) binding.Call();
    Clicked.Raise();
}

}  // namespace engine
