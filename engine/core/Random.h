#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// Seedable random numbers; one instance per game so a seeded run repeats exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    /// Uniform in [min, max], both ends included.
    float Range(float min, float max);
    /// Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    /// Uniform in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 _engine;
};

}  // namespace engine
