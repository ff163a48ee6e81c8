#pragma once

#include "engine/core/Math.h"

namespace engine {

/// One walkable ground piece: its top face is where agents stand. A quad is a box with min.y == max.y.
struct NavBox {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    /// Area type of the top face; queries that sample positions accept every type. [Limit: 0..62]
    int area = 0;
};

}  // namespace engine
