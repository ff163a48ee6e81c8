/*
 * Scatters one kind of prop along both sides of the tracks. LayOutProps cuts the z range into
 * stretches of `every` units and places one prop in each, drawing its place, size and turn from
 * Hash01, which depends on index, side, salt and lane alone.
 */
#include "game/presentation/PropLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/presentation/EnvironmentPropConfig.h"

namespace game {

namespace {

constexpr float kTau = 6.28318531f;

// A small integer mix; the game's seeded random stays untouched, so props never change a run.
float Hash01(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t lane) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du ^
                      lane * 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result stays in [0, 1) and never rounds up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

void LayOutProps(const EnvironmentPropConfig& prop, float trackEdge, float fromZ, float toZ,
                 std::vector<PropPlacement>& out) {
    // Negated comparisons, so a NaN ends here too.
    if (!(prop.every > 0.0f) || !(toZ > fromZ))
        return;
    // Whole stretches only: 95 units at 10 apart give 9 props a side. The cap comes before the
    // cast, as a float too large for size_t has no defined conversion.
    const auto perSide = static_cast<std::size_t>(
        std::min(std::floor((toZ - fromZ) / prop.every), static_cast<float>(kMostPropsPerSide)));
    const auto salt = static_cast<std::uint32_t>(prop.salt);
    for (int side = 0; side < 2; ++side) {
        const float outwards = side == 0 ? -1.0f : 1.0f;
        for (std::size_t i = 0; i < perSide; ++i) {
            const auto index = static_cast<std::uint32_t>(i);
            const auto s = static_cast<std::uint32_t>(side);
            // Each prop lands between 0.2 and 0.8 of its stretch, which leaves neighbours at least
            // 0.4 * `every` apart along z.
            PropPlacement placement;
            // Within its own stretch of the row, so no two of one kind crowd each other.
            const float along =
                (static_cast<float>(i) + 0.2f + 0.6f * Hash01(index, s, salt, 0)) * prop.every;
            const float outset = prop.nearEdge + (prop.farEdge - prop.nearEdge) * Hash01(index, s, salt, 1);
            placement.position = {outwards * (trackEdge + outset), 0.0f, fromZ + along};
            placement.scale = prop.minScale + (prop.maxScale - prop.minScale) * Hash01(index, s, salt, 2);
            placement.yaw = kTau * Hash01(index, s, salt, 3);
            out.push_back(placement);
        }
    }
}

}  // namespace game
