#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class Button;
class SceneManager;
class Selectable;

/// Turns pointer presses into taps on interface elements: a tap acts when the pointer comes up over
/// the same element it went down on. Headless bots tap buttons by their place on screen through it.
class UiPointer {
public:
    explicit UiPointer(const SceneManager& scenes) : _scenes(scenes) {}

    /// Positions in pixels from the bottom-left of a screen of `screenSize` pixels.
    void Down(const Vec2& position, const Vec2& screenSize);
    /// The element tapped, or null.
    Selectable* Up(const Vec2& position, const Vec2& screenSize);
    /// Down then up at one place.
    Selectable* Tap(const Vec2& position, const Vec2& screenSize);

    /// Taps the centre of the button's rectangle as a finger would: false when something lies over
    /// it there, or it may not act.
    bool TapButton(const Button& button, const Vec2& screenSize);

    bool IsPressing() const { return _pressed.IsAlive(); }

private:
    const SceneManager& _scenes;
    Ref<Selectable> _pressed;
};

}  // namespace engine
