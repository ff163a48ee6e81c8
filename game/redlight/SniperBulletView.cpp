/*
 * Stores pointers to the component's own transform and object when it wakes.
 */
#include "game/redlight/SniperBulletView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void SniperBulletView::Awake() {
    transformCached = &GetTransform();
    gameObjectCached = &GetGameObject();
}

}  // namespace game
