#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace engine {

/// The engine-wide random generator. One shared instance, seedable for repeatable runs.
/// Float ranges include both ends; integer ranges exclude the top.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x05D7E5A7u) : generator_(seed) {}

    /// The generator every system shares (game code, particles, GUIDs).
    static Random& Shared();

    void Seed(std::uint64_t seed) { generator_.seed(seed); }

    /// A float in [min, max], both ends included. Swapped bounds are accepted. Inline: particle
    /// births draw two per particle.
    float Range(float min, float max) {
        if (min > max) std::swap(min, max);
        // 24 random bits over [0, 2^24 - 1] make a float in [0, 1] with both ends reachable.
        constexpr std::uint64_t kSteps = (1u << 24) - 1;
        float unit = static_cast<float>(generator_() >> 40) / static_cast<float>(kSteps);
        // std::lerp hits max exactly at 1 and stays inside the bounds; min + (max - min) * unit
        // can round past max or fall short of it.
        return std::lerp(min, max, unit);
    }
    /// An integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    /// 64 raw random bits.
    std::uint64_t NextBits() { return generator_(); }
    /// Skips `draws` draws: afterwards the generator is where that many NextBits (or Range,
    /// which take one each) would have left it, without making their numbers.
    void Discard(std::uint64_t draws) { generator_.discard(draws); }

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
