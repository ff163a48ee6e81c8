#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// An element a tap can act on (a button, a text input). It acts only while it is switched on,
/// interactable itself and allowed by every fading group above it.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    /// Interactable, active, enabled, and no fading group above forbids it.
    bool IsInteractableInHierarchy() const;

    /// A finger is down on it (drawn pressed).
    bool IsPressed() const { return _pressed; }
    void SetPressed(bool pressed) { _pressed = pressed; }

    /// What a tap that ends on this element does.
    virtual void OnTap() = 0;

private:
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
