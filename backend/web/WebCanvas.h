#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "backend/PointerInput.h"

namespace engine {
class Input;
}

namespace backend {

/// The page's canvas could not be used: no WebGL 2. The message says so, for the user.
class WebCanvasError : public std::runtime_error {
public:
    explicit WebCanvasError(const std::string& message) : std::runtime_error(message) {}
};

/// The browser page's canvas as the game's screen: a WebGL 2 context (OpenGL ES 3 to the
/// renderer), current from construction to destruction, and the page's pointer events.
///
/// Touches reach the engine as touches, each finger under its own id from 1 up (the lowest
/// free one, so a new finger takes the place of one that lifted); the mouse is the first touch
/// (finger 0, through PointerInput) while its left button is held. Touch events are consumed,
/// so the browser neither scrolls nor zooms nor makes mouse events of them. Leaving the
/// canvas with the button held, or the page losing focus or visibility, ends every press as
/// canceled, so no drag stays stuck down.
///
/// The drawing buffer follows the canvas's size on the page times the device pixel ratio
/// (UpdateSize, once per frame), unless a fixed size is set. One canvas at a time: the event
/// callbacks point at this object until it is destroyed.
class WebCanvas {
public:
    /// Most fingers followed at once; more are ignored until one lifts.
    static constexpr int kMaxFingers = 10;

    /// Takes the canvas matching the CSS `selector` ("#canvas"). Throws WebCanvasError when
    /// it has no WebGL 2.
    explicit WebCanvas(const std::string& selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    /// Where touches and the mouse go; nullptr drops them (scripted runs ignore real input).
    void SetTarget(engine::Input* input);
    /// Keeps the drawing buffer at `width` x `height` pixels whatever the page does (scripted
    /// runs, which must see the screen their script was written for); 0 x 0 follows the page.
    void SetFixedSize(int width, int height);
    /// Matches the drawing buffer to the page (or the fixed size); call before each frame.
    void UpdateSize();

    /// The drawing buffer in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

    /// Event handlers, public for the C callbacks only.
    void OnTouches(int phase, const void* event);
    void OnMouse(int eventType, const void* event);
    void OnFocusLost();

private:
    /// Starts (`on`) or stops the page's event callbacks to this canvas.
    void Listen(bool on);
    /// A point in CSS pixels from the canvas's top-left, in drawing-buffer pixels from the
    /// bottom-left.
    engine::Vec2 ToPixels(double cssX, double cssY) const;
    int FingerFor(long identifier, bool allocate);

    std::string selector_;
    int context_ = 0;
    engine::Input* input_ = nullptr;
    PointerInput pointer_;
    int width_ = 0, height_ = 0;
    int fixedWidth_ = 0, fixedHeight_ = 0;
    double cssWidth_ = 0.0, cssHeight_ = 0.0;
    /// The browser's touch identifier held by finger i + 1, or -1.
    std::array<long, kMaxFingers> fingers_;
    /// Where finger i + 1 was last seen, for a cancel that comes without a position.
    std::array<engine::Vec2, kMaxFingers> lastPositions_{};
};

}  // namespace backend
