#include "engine/services/Random.h"

#include <cmath>

namespace engine {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

float Random::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    // 24 random bits over [0, 2^24 - 1] make a float in [0, 1] with both ends reachable.
    constexpr std::uint64_t kSteps = (1u << 24) - 1;
    float unit = static_cast<float>(generator_() >> 40) / static_cast<float>(kSteps);
    // std::lerp hits max exactly at 1 and stays inside the bounds; min + (max - min) * unit
    // can round past max or fall short of it.
    return std::lerp(min, max, unit);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(generator_() % span));
}

}  // namespace engine
