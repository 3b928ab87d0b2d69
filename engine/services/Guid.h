#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/services/Random.h"

namespace engine {

/// A random (version 4) GUID. Drawn from the shared generator by default, so a seeded run makes
/// the same GUIDs in the same order.
class Guid {
public:
    /// A new GUID from `random` (the shared generator unless given).
    static Guid New(Random& random = Random::Shared());

    /// Lower-case "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" (y is 8, 9, a or b).
    std::string ToString() const;

    const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
