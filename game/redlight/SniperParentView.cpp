#include "game/redlight/SniperParentView.h"

#include "engine/render/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shared/SniperView.h"

namespace game {

void SniperParentView::Awake() {
    transformCached = &GetTransform();
    gameObjectCached = &GetGameObject();
    if (boxCached == nullptr)
        boxCached = GetGameObject().GetComponentInChildren<engine::BoxCollider>(true);
    if (snipers.empty())
        snipers = GetComponentsInChildren<SniperView>(true);
}

bool SniperParentView::IsInZone(const engine::Vec3& position) const {
    return boxCached != nullptr && boxCached->WorldBounds().Contains(position);
}

}  // namespace game
