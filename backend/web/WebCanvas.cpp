/*
 * Sets up a WebGL 2 context on a page's canvas and feeds the browser's touch and mouse events to
 * the engine. The page calls back through free functions that receive the WebCanvas as user data.
 * Touches get finger numbers from the slots in fingers_ and go straight to Input, while the mouse
 * goes through pointer_. UpdateSize keeps the canvas resolution and the CSS size that ToPixels
 * relies on, so it has to run again whenever the layout changes.
 */
#include "backend/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/input/Input.h"

namespace backend {
namespace {

using engine::TouchPhase;

EM_BOOL OnTouchEvent(int eventType, const EmscriptenTouchEvent* event, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnTouches(eventType, event);
    return EM_TRUE;  // consumed: no scrolling, zooming or mouse events made from touches
}

EM_BOOL OnMouseEvent(int eventType, const EmscriptenMouseEvent* event, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnMouse(eventType, event);
    return EM_TRUE;
}

// Returns EM_FALSE, unlike the touch and mouse handlers, so the event keeps its normal effect on
// the page.
EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnFocusLost();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* canvas) {
    if (event->hidden) static_cast<WebCanvas*>(canvas)->OnFocusLost();
    return EM_FALSE;
}

}  // namespace

WebCanvas::WebCanvas(const std::string& selector) : selector_(selector) {
    // A slot holding -1 is free; identifiers below zero are skipped in OnTouches, so none can be
    // mistaken for it.
    fingers_.fill(-1);
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // WebGL 2 is the browser's counterpart of OpenGL ES 3.0, the version the shaders are written
    // for.
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_FALSE;
    context_ = static_cast<int>(emscripten_webgl_create_context(selector_.c_str(), &attributes));
    if (context_ <= 0) {
        throw WebCanvasError("this browser cannot draw the game: no WebGL 2 on " + selector_);
    }
    emscripten_webgl_make_context_current(context_);

    Listen(true);
    UpdateSize();
}

WebCanvas::~WebCanvas() {
    // The page holds a raw pointer to this object, so the callbacks must be gone before it is.
    Listen(false);
    emscripten_webgl_destroy_context(context_);
}

// Registering a null callback removes the earlier one, so the same list of calls serves both ways
// and an event added here is also unregistered.
void WebCanvas::Listen(bool on) {
    const char* target = selector_.c_str();
    void* self = on ? this : nullptr;
    em_touch_callback_func touch = on ? OnTouchEvent : nullptr;
    em_mouse_callback_func mouse = on ? OnMouseEvent : nullptr;
    emscripten_set_touchstart_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchmove_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchend_callback(target, self, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(target, self, EM_TRUE, touch);
    emscripten_set_mousedown_callback(target, self, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(target, self, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(target, self, EM_TRUE, mouse);
    emscripten_set_mouseleave_callback(target, self, EM_TRUE, mouse);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, on ? OnBlur : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
}

void WebCanvas::SetTarget(engine::Input* input) {
    input_ = input;
    pointer_.SetTarget(input);
}

void WebCanvas::SetFixedSize(int width, int height) {
    // Takes both sides or neither: 300 by 0 stores 0 by 0, which means the size follows the page's
    // layout again.
    fixedWidth_ = width > 0 && height > 0 ? width : 0;
    fixedHeight_ = width > 0 && height > 0 ? height : 0;
    UpdateSize();
}

void WebCanvas::UpdateSize() {
    // Read even when the size is fixed, since ToPixels needs the CSS size to scale positions.
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth_, &cssHeight_);
    int width = fixedWidth_, height = fixedHeight_;
    if (width == 0) {
        // Real pixels, not CSS pixels: a phone has two or three of them per CSS pixel.
        const double ratio = emscripten_get_device_pixel_ratio();
        // A canvas of 360x640 CSS pixels at a ratio of 3 becomes 1080x1920.
        width = static_cast<int>(std::lround(cssWidth_ * ratio));
        height = static_cast<int>(std::lround(cssHeight_ * ratio));
    }
    if (width <= 0 || height <= 0) return;  // hidden: keep the last size
    // Setting a canvas's size clears it even when the numbers stay the same, so it is done only on
    // a real change.
    if (width != width_ || height != height_) {
        emscripten_set_canvas_element_size(selector_.c_str(), width, height);
        width_ = width;
        height_ = height;
    }
}

// Scales from CSS pixels to canvas pixels and flips y. With 360x640 CSS pixels on a 1080x1920
// canvas, a touch at (100, 40) becomes (300, 1800). Without a known CSS size it gives a default
// position rather than divide by zero.
engine::Vec2 WebCanvas::ToPixels(double cssX, double cssY) const {
    if (cssWidth_ <= 0.0 || cssHeight_ <= 0.0) return {};
    const double scaleX = width_ / cssWidth_, scaleY = height_ / cssHeight_;
    return {static_cast<float>(cssX * scaleX), static_cast<float>(height_ - cssY * scaleY)};
}

// Browser identifiers can be arbitrary numbers, so each touch gets the lowest free slot and is
// reported as slot + 1. That leaves 0 to mean no finger, which is also the number the mouse plays.
int WebCanvas::FingerFor(long identifier, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingers_[i] == identifier) return i + 1;
    }
    // Only the start of a touch may claim a slot; a move or end of an unknown touch must not
    // create a finger.
    if (!allocate) return 0;
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingers_[i] < 0) {
            fingers_[i] = identifier;
            return i + 1;
        }
    }
    return 0;
}

void WebCanvas::OnTouches(int eventType, const void* rawEvent) {
    const auto* event = static_cast<const EmscriptenTouchEvent*>(rawEvent);
    TouchPhase phase = TouchPhase::Moved;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART) phase = TouchPhase::Began;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHEND) phase = TouchPhase::Ended;
    if (eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL) phase = TouchPhase::Canceled;
    const bool lifts = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // An event also lists touches that did not change, and reporting those would repeat the
        // phase for the wrong fingers.
        if (!point.isChanged || point.identifier < 0) continue;
        const int finger = FingerFor(point.identifier, phase == TouchPhase::Began);
        if (finger == 0) continue;  // too many fingers, or one we never saw begin
        // Remembered because OnFocusLost has to cancel the touch without an event to give its
        // position.
        lastPositions_[finger - 1] = ToPixels(point.targetX, point.targetY);
        if (input_) input_->PushTouch(finger, phase, lastPositions_[finger - 1]);
        // Freed after the push, so the next touch to begin can take the same number.
        if (lifts) fingers_[finger - 1] = -1;
    }
}

void WebCanvas::OnMouse(int eventType, const void* rawEvent) {
    const auto* event = static_cast<const EmscriptenMouseEvent*>(rawEvent);
    if (eventType == EMSCRIPTEN_EVENT_MOUSELEAVE) {
        // The button may be released outside the canvas, where no mouseup reaches it, so leaving
        // counts as losing the pointer and ends a held press.
        pointer_.OnFocusLost();
        return;
    }
    pointer_.OnMove(ToPixels(event->targetX, event->targetY));
    // The page numbers the buttons left, middle, right; the engine left, right, middle.
    static constexpr int kEngineButton[3] = {0, 2, 1};
    // Further buttons have no entry in the table.
    if (event->button > 2) return;
    const int button = kEngineButton[event->button];
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) pointer_.OnButton(button, true);
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) pointer_.OnButton(button, false);
}

void WebCanvas::OnFocusLost() {
    // Cancels each touch still down and frees its slot. A later move or end of that touch then
    // finds no finger and is ignored.
    for (int i = 0; i < kMaxFingers; ++i) {
        if (fingers_[i] < 0) continue;
        if (input_) input_->PushTouch(i + 1, TouchPhase::Canceled, lastPositions_[i]);
        fingers_[i] = -1;
    }
    pointer_.OnFocusLost();
}

}  // namespace backend
