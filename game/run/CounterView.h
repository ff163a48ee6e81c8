#pragma once

#include <optional>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class TextLabel3D;
class Transform;
}  // namespace engine

namespace game {

/// The number floating over a crowd. References left empty by the template are filled from this object
/// and its children.
class CounterView : public engine::Component {
public:
    /// The first 3D label among this object and its children.
    engine::TextLabel3D* textMeshCached = nullptr;
    engine::Transform* transformCached = nullptr;
    /// Shown or hidden by switching this object.
    engine::GameObject* gameObjectCached = nullptr;

    /// Writes the count in decimal digits, shown or not; the same count again leaves the label alone.
    void SetCount(int count);
    void SetShown(bool shown);
    bool IsShown() const;

protected:
    void Awake() override;

private:
    void CacheReferences();

    std::optional<int> _count;
};

}  // namespace game
