#pragma once

#include <string_view>

namespace game {

/// The ground shader's pattern number ("_Pattern") for an authored name; -1 for a name it does not draw.
inline int GroundPatternIndex(std::string_view name) {
    constexpr std::string_view kNames[] = {"none", "stripes", "ripples", "tiles"};
    for (int i = 0; i < 4; ++i)
        if (kNames[i] == name)
            return i;
    return -1;
}

}  // namespace game
