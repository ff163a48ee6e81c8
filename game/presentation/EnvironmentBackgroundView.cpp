/*
 * Fills two cached pointers on waking; a renderer already assigned is kept, otherwise its own
 * object's is looked up.
 */
#include "game/presentation/EnvironmentBackgroundView.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void EnvironmentBackgroundView::Awake() {
    gameObjectCached = &GetGameObject();
    if (rendererCached == nullptr)
        rendererCached = GetComponent<engine::MeshRenderer>();
}

}  // namespace game
