#pragma once

#include "engine/core/Math.h"
#include "engine/ui/ScreenRect.h"

namespace engine {

class GameObject;

/// One step of interface layout: an element's rectangle in its parent's units, and how those units
/// map to screen pixels (screen = offset + scale × local).
struct UiLayout {
    ScreenRect local;
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    /// The whole screen in a canvas's reference pixels, less `bottomInset` of them at the bottom.
    static UiLayout Root(const Vec2& screenSize, float canvasScale, float bottomInset = 0.0f);
    /// A child object inside this one: its UiRect if it has one, else it fills this rectangle.
    UiLayout Child(const GameObject& child) const;
    /// Layout of any object, from its top-most canvas (or the screen when it has none).
    static UiLayout Of(const GameObject& object, const Vec2& screenSize);

    ScreenRect OnScreen() const { return ScreenRect{offset + scale * local.min, scale * local.size}; }
};

}  // namespace engine
