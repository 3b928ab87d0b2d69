#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The engine-wide random generator. One shared instance, seedable for repeatable runs.
/// Float ranges include both ends; integer ranges exclude the top.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x05D7E5A7u) : generator_(seed) {}

    /// The generator every system shares (game code, particles, GUIDs).
    static Random& Shared();

    void Seed(std::uint64_t seed) { generator_.seed(seed); }

    /// A float in [min, max], both ends included. Swapped bounds are accepted.
    float Range(float min, float max);
    /// An integer in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    /// A float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }
    /// 64 raw random bits.
    std::uint64_t NextBits() { return generator_(); }

private:
    std::mt19937_64 generator_;
};

}  // namespace engine
