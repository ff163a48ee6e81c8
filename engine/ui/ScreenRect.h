#pragma once

#include "engine/core/Math.h"

namespace engine {

/// A rectangle in screen pixels from the bottom-left corner, y up (the pointer's convention).
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Center() const { return min + size * 0.5f; }
    /// Left and bottom edges are inside, right and top are not, so neighbours never share a pixel;
    /// an empty rectangle (a zero scale) holds nothing.
    bool Contains(const Vec2& point) const {
        return size.x > 0.0f && size.y > 0.0f && point.x >= min.x && point.y >= min.y &&
               point.x < min.x + size.x && point.y < min.y + size.y;
    }
};

}  // namespace engine
