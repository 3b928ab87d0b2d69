#pragma once

#include <stdexcept>
#include <string>

namespace backend {

/// The renderer cannot start: a shader program does not build. The message holds the
/// driver's log.
class GlError : public std::runtime_error {
public:
    explicit GlError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace backend
