#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

/// One piece of a rounded rectangle and the part of the shape texture's disc it shows.
struct RoundedRectSlice {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
};

/// A rounded rectangle as up to nine pieces over the shape texture (GlScreenPainter's): its corners are
/// the quarters of a disc, its edges and middle the disc's middle rows and columns, so one texture
/// draws any size with any corner. `soft` takes the blurred disc, for shadows. Returns how many pieces
/// were written.
struct RoundedRectSlices {
    std::array<RoundedRectSlice, 9> pieces;
    int count = 0;

    static RoundedRectSlices Of(const Vec2& min, const Vec2& max, float corner, bool soft);
};

}  // namespace engine
