#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/enum.hpp>

#include "engine/core/Math.h"

namespace game {

/// The headgear a crowd skin puts on every member.
enum class CrowdHat : std::int32_t {
    None = 0,
    Cap,
    TopHat,
    Beanie,
    PartyHat,
    Crown,
    Helmet,
    Bucket,
    Halo,
};

BOOST_DESCRIBE_ENUM(CrowdHat, None, Cap, TopHat, Beanie, PartyHat, Crown, Helmet, Bucket, Halo)

/// One piece of a hat, in the head's own units: the head is a unit cube with its top at y = 0.5.
struct CrowdHatPiece {
    const char* meshId;
    engine::Vec3 position;
    engine::Vec3 scale;
};

/// At most this many pieces make a hat, so every member carries the same few renderers.
inline constexpr std::size_t kCrowdHatPieces = 3;

/// The pieces of `hat`, from the bottom up; none for `None`.
std::vector<CrowdHatPiece> CrowdHatPieces(CrowdHat hat);

}  // namespace game
