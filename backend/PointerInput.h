#pragma once

#include "engine/math/Vec2.h"

namespace engine {
class Input;
}

namespace backend {

/// Turns the window's pointer events into the engine's input events: the mouse is the first
/// touch (finger 0) while its left button is held, and every button and the position also
/// reach the mouse state. Positions are pixels with the origin at the bottom-left.
///
/// GLFW reports no touch screens on the desktop, so the mouse is the only pointer there; a
/// platform that has touches would push them to Input directly under their own finger ids
/// (starting at 1, clear of the mouse's finger 0).
class PointerInput {
public:
    /// The finger id the mouse plays.
    static constexpr int kMouseFinger = 0;

    /// Where events go; nullptr drops them (scripted runs ignore the real pointer).
    void SetTarget(engine::Input* input) { input_ = input; }

    /// A button went down (`pressed`) or up; buttons 0 left, 1 right, 2 middle.
    void OnButton(int button, bool pressed);
    /// The pointer moved to `position`.
    void OnMove(engine::Vec2 position);
    /// The window lost focus: a held press is canceled and every button released, so no
    /// drag stays stuck down while another window has the mouse.
    void OnFocusLost();

private:
    engine::Input* input_ = nullptr;
    engine::Vec2 position_;
    bool buttons_[3] = {false, false, false};
};

}  // namespace backend
