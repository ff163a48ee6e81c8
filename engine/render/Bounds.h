#pragma once

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box in world units. Faces count as inside, so touching boxes intersect.
struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    static Bounds FromCenterSize(const Vec3& center, const Vec3& size);

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    Vec3 Extents() const { return (max - min) * 0.5f; }

    bool Contains(const Vec3& point) const;
    bool Intersects(const Bounds& other) const;
    /// Grows the box just enough to hold `point`.
    void Encapsulate(const Vec3& point);
};

}  // namespace engine
