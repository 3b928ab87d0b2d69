/*
 * Holds the shared generator, made on first use, and the integer draw.
 */
#include "engine/services/Random.h"

#include <cmath>

namespace engine {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because INT_MIN to INT_MAX spans 4294967295, which overflows int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
}

}  // namespace engine
