/*
 * Fills the cached CharacterView on awake unless one is already set.
 */
#include "game/run/PlayerView.h"

#include "game/shared/CharacterView.h"

namespace game {

void PlayerView::Awake() {
    if (characterCached == nullptr)
        characterCached = GetComponent<CharacterView>();
}

}  // namespace game
