#include "game/run/PlayerView.h"

#include "game/run/CharacterView.h"

namespace game {

void PlayerView::Awake() {
    if (characterCached == nullptr)
        characterCached = GetComponent<CharacterView>();
}

}  // namespace game
