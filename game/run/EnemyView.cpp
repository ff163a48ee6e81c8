/*
 * Looks up the CharacterView on its own object at Awake, unless one is already set.
 */
#include "game/run/EnemyView.h"

#include "engine/scene/GameObject.h"
#include "game/shared/CharacterView.h"

namespace game {

void EnemyView::Awake() {
    if (characterCached == nullptr)
        characterCached = GetComponent<CharacterView>();
}

}  // namespace game
