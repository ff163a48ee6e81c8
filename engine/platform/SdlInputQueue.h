#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/input/Key.h"

namespace engine {

/// What the window saw since the last poll, turned into the game's terms: the mouse and the first
/// finger on the screen are both the one pointer, positions are pixels from the bottom-left, the back
/// key is Escape. The window fills it, its input source empties it once a frame.
class SdlInputQueue {
public:
    /// `pixelSize` is the drawable's, `windowSize` the window's in the units mouse events use.
    SdlInputQueue(Vec2 pixelSize, Vec2 windowSize);

    /// Mouse positions in window units from the top-left, as the window system reports them.
    void MouseButton(bool down, Vec2 windowPosition);
    void MouseMotion(Vec2 windowPosition);
    /// Finger positions as fractions (0..1) of the window from the top-left. With multi-touch off only
    /// the first finger down drives the pointer until it lifts; with it on, the newest finger down
    /// takes the pointer over.
    void FingerDown(long long fingerId, Vec2 fraction);
    void FingerMotion(long long fingerId, Vec2 fraction);
    void FingerUp(long long fingerId);
    void KeyPressed(Key key);
    void Text(std::string_view utf8);
    void Resized(Vec2 pixelSize, Vec2 windowSize);
    /// Off by default: a one-finger game tracks one touch.
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    /// A held pointer is let go when the window loses the focus, so the crowd never runs on alone.
    void FocusLost();

    /// Hands over everything queued, in order, and starts afresh.
    void TakeInto(InputEvents& events);

    /// The game's key for an SDL key code; none for keys the game does not read.
    static std::optional<Key> KeyFromSdl(int keycode);

private:
    Vec2 ToPixels(Vec2 windowPosition) const;
    Vec2 FractionToPixels(Vec2 fraction) const;
    void Pointer(PointerEvent::Kind kind, Vec2 position);

    Vec2 _pixelSize;
    Vec2 _windowSize;
    InputEvents _events;
    bool _mouseDown = false;
    std::optional<long long> _finger;
    bool _multiTouch = false;
};

}  // namespace engine
