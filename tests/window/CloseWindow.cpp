// Asks the window called NAME on $DISPLAY to close, the way a window manager's close button
// does (a WM_DELETE_WINDOW message), for the window test that closing exits cleanly.
//
//   window_close NAME    exits 0 once the message is sent, 1 when no such window shows up
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

/// The first window below `parent` (depth first) whose name is `name`; 0 when none.
Window FindNamed(Display* display, Window parent, const std::string& name) {
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title) {
            if (name == title) found = children[i];
            XFree(title);
        }
        if (!found) found = FindNamed(display, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: window_close NAME\n";
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "window_close: cannot open the display\n";
        return 1;
    }
    Window target = 0;
    for (int tries = 0; tries < 200 && !target; ++tries) {
        target = FindNamed(display, DefaultRootWindow(display), argv[1]);
        if (!target) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!target) {
        std::cerr << "window_close: no window named " << argv[1] << "\n";
        XCloseDisplay(display);
        return 1;
    }
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
