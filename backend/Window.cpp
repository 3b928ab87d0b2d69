/*
 * Opens the GLFW window with its OpenGL ES context and translates GLFW's callbacks for the rest of
 * the backend. The callbacks are static functions that find their Window through the user pointer
 * stored in the handle. Mouse and focus events go on to pointer_ with positions in framebuffer
 * pixels, while F3 presses are only counted until TakeDebugToggle collects them.
 */
#include "backend/Window.h"

#include <GLFW/glfw3.h>

#include <string>

namespace backend {
namespace {

// GLFW's error callback carries no user pointer, so the last message is kept at file level for the
// constructor to put into its exception.
std::string lastGlfwError;

void RememberGlfwError(int code, const char* description) {
    lastGlfwError = description ? description : ("GLFW error " + std::to_string(code));
}

/// Asks for an OpenGL ES 3.0 context made through `creationApi` (EGL or the native one).
GLFWwindow* TryCreate(const WindowSettings& settings, int creationApi) {
    // Hints persist between calls, so the second attempt starts from the defaults too.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    return glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr,
                            nullptr);
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    // GLFW allows this before glfwInit, and it has to come first for a failing init to leave its
    // reason.
    glfwSetErrorCallback(RememberGlfwError);
    lastGlfwError.clear();
    if (!glfwInit()) {
        throw WindowError("cannot start the window system: " + lastGlfwError +
                          " (is DISPLAY set and an X server running?)");
    }
    // EGL first: it is how Mesa gives OpenGL ES everywhere; the native API is the fallback.
    handle_ = TryCreate(settings, GLFW_EGL_CONTEXT_API);
    if (!handle_) handle_ = TryCreate(settings, GLFW_NATIVE_CONTEXT_API);
    if (!handle_) {
        std::string reason = lastGlfwError;
        // The destructor does not run when a constructor throws, so GLFW is shut down here. The
        // reason is copied beforehand, as any further GLFW error would overwrite it.
        glfwTerminate();
        throw WindowError("cannot open a window with OpenGL ES 3.0: " + reason);
    }
    // Set before the callbacks are installed, because From reads it in each of them.
    glfwSetWindowUserPointer(handle_, this);
    glfwMakeContextCurrent(handle_);
    // The app paces frames itself (to the game's target frame rate); no waiting on the display.
    glfwSwapInterval(0);
    glfwSetMouseButtonCallback(handle_, OnMouseButton);
    glfwSetCursorPosCallback(handle_, OnCursor);
    glfwSetKeyCallback(handle_, OnKey);
    glfwSetWindowFocusCallback(handle_, OnFocus);
}

Window::~Window() {
    glfwDestroyWindow(handle_);
    glfwTerminate();
}

bool Window::ShouldClose() const {
    return glfwWindowShouldClose(handle_);
}

void Window::PollEvents() {
    glfwPollEvents();
}

void Window::SwapBuffers() {
    glfwSwapBuffers(handle_);
}

int Window::FramebufferWidth() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(handle_, &width, &height);
    return width;
}

int Window::FramebufferHeight() const {
    int width = 0, height = 0;
    glfwGetFramebufferSize(handle_, &width, &height);
    return height;
}

// Hands out one counted press per call: two F3 presses within one poll give true twice, then
// false.
bool Window::TakeDebugToggle() {
    if (debugToggles_ == 0) return false;
    --debugToggles_;
    return true;
}

Window& Window::From(GLFWwindow* handle) {
    return *static_cast<Window*>(glfwGetWindowUserPointer(handle));
}

// Scales each axis by framebuffer size over window size and flips y. In a 540x960 window with a
// 1080x1920 framebuffer, the cursor at (100, 60) becomes (200, 1800).
engine::Vec2 Window::ToPixels(double x, double y) const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(handle_, &windowWidth, &windowHeight);
    // Guards the divisions below against a window without area.
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    // High-density displays have more pixels than screen units.
    double scaleX = static_cast<double>(FramebufferWidth()) / windowWidth;
    double scaleY = static_cast<double>(FramebufferHeight()) / windowHeight;
    return {static_cast<float>(x * scaleX), static_cast<float>((windowHeight - y) * scaleY)};
}

void Window::OnMouseButton(GLFWwindow* handle, int button, int action, int) {
    Window& window = From(handle);
    double x = 0.0, y = 0.0;
    glfwGetCursorPos(handle, &x, &y);
    // Moves the pointer first, so that a press or release is reported at the place where it
    // happened.
    window.pointer_.OnMove(window.ToPixels(x, y));
    window.pointer_.OnButton(button, action == GLFW_PRESS);
}

void Window::OnCursor(GLFWwindow* handle, double x, double y) {
    Window& window = From(handle);
    window.pointer_.OnMove(window.ToPixels(x, y));
}

void Window::OnKey(GLFWwindow* handle, int key, int, int action, int) {
    // Holding the key sends GLFW_REPEAT, which does not count as another press.
    if (key == GLFW_KEY_F3 && action == GLFW_PRESS) ++From(handle).debugToggles_;
}

void Window::OnFocus(GLFWwindow* handle, int focused) {
    if (!focused) From(handle).pointer_.OnFocusLost();
}

}  // namespace backend
