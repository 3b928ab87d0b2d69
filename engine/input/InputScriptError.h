#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A problem with an input script: unreadable file, bad JSON or a bad entry. The message names
/// the file (when there is one), the entry index and the problem.
class InputScriptError : public std::runtime_error {
public:
    explicit InputScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
