/*
 * Lets one sniper group find its guns and zone box, and test positions against that box.
 */
#include "game/redlight/SniperParentView.h"

#include "engine/render/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/SniperView.h"

namespace game {

void SniperParentView::Awake() {
    transformCached = &GetTransform();
    gameObjectCached = &GetGameObject();
    // Only an empty reference is searched for, so one set by the template wins. The result may
    // still be null, which Zone turns into no zone.
    if (boxCached == nullptr)
        boxCached = GetGameObject().GetComponentInChildren<engine::BoxCollider>(true);
    if (snipers.empty())
        snipers = GetComponentsInChildren<SniperView>(true);
}

bool SniperParentView::IsInZone(const engine::Vec3& position) const {
    const std::optional<engine::Bounds> zone = Zone();
    return zone && zone->Contains(position);
}

std::optional<engine::Bounds> SniperParentView::Zone() const {
    if (boxCached == nullptr)
        return std::nullopt;
    return boxCached->WorldBounds();
}

}  // namespace game
