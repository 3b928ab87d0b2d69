/*
 * Keeps the pointer's last position and button states and forwards changes to the target Input.
 * Both are tracked even without a target, so events that arrive meanwhile still count.
 */
#include "backend/PointerInput.h"

#include "engine/input/Input.h"

namespace backend {

using engine::TouchPhase;

void PointerInput::OnButton(int button, bool pressed) {
    // Drops buttons outside the array and repeated reports, so each press yields one Began and one
    // Ended.
    if (button < 0 || button >= 3 || buttons_[button] == pressed) return;
    buttons_[button] = pressed;
    if (!input_) return;
    input_->SetMousePosition(position_);
    input_->SetMouseButton(button, pressed);
    if (button == 0) {
        input_->PushTouch(kMouseFinger, pressed ? TouchPhase::Began : TouchPhase::Ended, position_);
    }
}

void PointerInput::OnMove(engine::Vec2 position) {
    position_ = position;
    if (!input_) return;
    input_->SetMousePosition(position_);
    // Stationary frames need no event: Input reports a held finger that did not move as such.
    if (buttons_[0]) input_->PushTouch(kMouseFinger, TouchPhase::Moved, position_);
}

void PointerInput::OnFocusLost() {
    // Must come before the loop, which clears the button state tested here.
    if (input_ && buttons_[0]) input_->PushTouch(kMouseFinger, TouchPhase::Canceled, position_);
    for (int button = 0; button < 3; ++button) {
        if (!buttons_[button]) continue;
        buttons_[button] = false;
        if (input_) input_->SetMouseButton(button, false);
    }
}

}  // namespace backend
