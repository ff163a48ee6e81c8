/*
 * Caches the object's transform on awake, so readers need no lookup.
 */
#include "game/run/MovementView.h"

#include "engine/scene/Transform.h"

namespace game {

void MovementView::Awake() {
    transformCached = &GetTransform();
}

}  // namespace game
