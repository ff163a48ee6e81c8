#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A tappable element; listeners of OnClick run when it is tapped or invoked while it may act.
class Button final : public Selectable {
public:
    Subscribable<>& OnClick() { return _onClick; }

    /// Clicks exactly as a tap would: nothing (and false) when the button, its object or a fading
    /// group above it does not allow it.
    bool Invoke();

    void OnTap() override { Invoke(); }

private:
    Event<> _onClick;
};

}  // namespace engine
