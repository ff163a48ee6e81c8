/*
 * Checks the element's own flags first and climbs the parents for fading groups only when those
 * pass.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/FadingGroup.h"

namespace engine {

bool Selectable::IsInteractableInHierarchy() const {
    return _interactable && IsActiveAndEnabled() && FadingGroup::EffectOn(GetGameObject()).interactable;
}

}  // namespace engine
