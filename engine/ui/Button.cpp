/*
 * Raises the click event if the hierarchy allows it, and returns whether it did.
 */
#include "engine/ui/Button.h"

namespace engine {

bool Button::Invoke() {
    if (!IsInteractableInHierarchy())
        return false;
    _onClick.Raise();
    return true;
}

}  // namespace engine
