#pragma once

#include <boost/describe/class.hpp>

#include "engine/core/Math.h"

namespace game {

/// A crowd member's place in the formation, kept beside the member in its crowd's map.
struct CharacterData {
    /// Relative to the crowd's centre; y stays 0 so the formation lies flat on the track.
    engine::Vec3 offset{0.0f, 0.0f, 0.0f};

    bool operator==(const CharacterData&) const = default;
};

BOOST_DESCRIBE_STRUCT(CharacterData, (), (offset))

}  // namespace game
