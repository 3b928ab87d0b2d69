#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A scene that cannot be loaded. The message names the file, the JSON path and the problem:
/// "levels/3.json: objects[2].components[0].StartTime: expected a number, got \"x\"".
class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
