#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class SniperView;

/// One sniper group: its guns and the box whose world bounds are its killing zone. References the
/// template leaves empty are found on this object and below it.
class SniperParentView : public engine::Component {
public:
    engine::Transform* transformCached = nullptr;
    engine::GameObject* gameObjectCached = nullptr;
    engine::BoxCollider* boxCached = nullptr;
    std::vector<SniperView*> snipers;

    /// Inside or on the zone's world bounds; false for a group without a box.
    bool IsInZone(const engine::Vec3& position) const;
    /// The zone's world bounds, none for a group without a box; worked out afresh at each call, so a
    /// sweep over a crowd asks once.
    std::optional<engine::Bounds> Zone() const;

protected:
    void Awake() override;
};

}  // namespace game
