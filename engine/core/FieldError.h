#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// A setting value that cannot be read: wrong JSON type, unknown enum member, dangling
/// reference. The scene loader adds the file and JSON path to the message.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
