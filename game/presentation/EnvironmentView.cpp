/*
 * Hands out the piece's object, cached on waking; before that, Object falls back to GetGameObject.
 */
#include "game/presentation/EnvironmentView.h"

#include "engine/scene/GameObject.h"

namespace game {

void EnvironmentView::Awake() {
    gameObjectCached = &GetGameObject();
}

engine::GameObject& EnvironmentView::Object() {
    return gameObjectCached != nullptr ? *gameObjectCached : GetGameObject();
}

}  // namespace game
