#pragma once

#include <string_view>

namespace game {

/// Names of resource folders. Nothing reads them yet.
struct ResourcePaths {
    ResourcePaths() = delete;

    /// The folder of the gesture shapes.
    static constexpr std::string_view Gestures = "Shapes";
};

}  // namespace game
