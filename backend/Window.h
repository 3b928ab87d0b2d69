#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "backend/PointerInput.h"

struct GLFWwindow;

namespace backend {

/// The window could not be opened: no display, no OpenGL ES 3 context. The message says
/// which, for the user.
class WindowError : public std::runtime_error {
public:
    explicit WindowError(const std::string& message) : std::runtime_error(message) {}
};

/// What the window is opened with.
struct WindowSettings {
    /// Portrait, like a phone; the size is in screen units (pixels on ordinary displays).
    int width = 540;
    int height = 960;
    std::string title = "Ostrevant";
};

/// A resizable GLFW window with an OpenGL ES 3.0 context, current on the calling thread from
/// opening to destruction. One at a time: the window owns the GLFW library while it lives.
///
/// Pointer events reach `Pointer()` while `PollEvents` runs; F3 presses are counted for the
/// debug-line switch. Everything that draws must be destroyed before the window, since its
/// GL objects live in the window's context.
class Window {
public:
    /// Opens the window. Throws WindowError with the reason when it cannot.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The user asked to close the window (close button, or the window manager).
    bool ShouldClose() const;
    /// Handles the pending window events: pointer, keys, resize, close.
    void PollEvents();
    /// Shows the frame drawn since the last call.
    void SwapBuffers();

    /// The size of the drawable area in pixels (0 while minimized).
    int FramebufferWidth() const;
    int FramebufferHeight() const;

    PointerInput& Pointer() { return pointer_; }
    /// True once for every F3 press since the previous call.
    bool TakeDebugToggle();

private:
    static void OnMouseButton(GLFWwindow* handle, int button, int action, int mods);
    static void OnCursor(GLFWwindow* handle, double x, double y);
    static void OnKey(GLFWwindow* handle, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* handle, int focused);
    static Window& From(GLFWwindow* handle);
    /// The cursor position `x`, `y` (screen units from the top-left) in framebuffer pixels from
    /// the bottom-left.
    engine::Vec2 ToPixels(double x, double y) const;

    GLFWwindow* handle_ = nullptr;
    PointerInput pointer_;
    int debugToggles_ = 0;
};

}  // namespace backend
