#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBox.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneManager;

/// Marks its object as walkable ground: a box in the object's local space whose top face agents stand
/// on. The navigation mesh of the loaded scenes is built from every such box that is switched on.
class NavSurface final : public Component {
public:
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center) { _center = center; }
    /// Full extent in local units; a height of 0 makes a flat quad. [Limit: >= 0 on every axis]
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);
    /// Area type of the top face. [Limit: 0..62]
    int Area() const { return _area; }
    void SetArea(int area);

    /// The axis-aligned world box that holds the local box under the object's position, rotation and
    /// scale (parents included).
    NavBox WorldBox() const;

    /// The world boxes of every enabled surface on an active object of the loaded scenes, scene by scene
    /// in hierarchy order.
    static std::vector<NavBox> CollectWalkables(const SceneManager& scenes);

private:
    Vec3 _center{0.0f};
    Vec3 _size{1.0f, 0.0f, 1.0f};
    int _area = 0;
};

}  // namespace engine
