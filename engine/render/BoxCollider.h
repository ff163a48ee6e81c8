#pragma once

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

/// A box in its object's local space; the world-space box around it marks zones (the snipers' reach).
class BoxCollider final : public Component {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size) { _size = size; }

    /// The axis-aligned world box that holds the local box under the object's position, rotation and
    /// scale (parents included).
    Bounds WorldBounds() const;

private:
    Vec3 _center{0.0f};
    Vec3 _size{1.0f};
};

}  // namespace engine
