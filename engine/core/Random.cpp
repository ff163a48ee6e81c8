/*
 * Maps raw 64-bit draws onto float and integer ranges, one draw per result, so the order of calls
 * decides what a seeded run yields.
 */
#include "engine/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
    if (max < min)
        std::swap(min, max);
    // 24 random bits over 2^24 buckets reach both ends exactly.
    const std::uint64_t bits = _engine() >> 40;
    const double t = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened before subtracting, since the difference can overflow int: -2000000000 to 2000000000
    // spans 4000000000.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(_engine() % span));
}

}  // namespace engine
