#pragma once

namespace engine {

/// Size of the screen (or window) in pixels. Screen positions have their origin at the
/// bottom-left corner. The window backend keeps it current; `simulate --screen` sets it.
struct Screen {
    int width = 1080;
    int height = 1920;
};

}  // namespace engine
