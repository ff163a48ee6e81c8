#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSource.h"
#include "engine/input/Key.h"

namespace engine {

/// The primary pointer and the keys of this frame. Without a source nothing ever happens.
class Input {
public:
    Input();
    ~Input();

    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* GetSource() const { return _source.get(); }

    /// Frame step 1: forgets last frame's presses and applies the source's events for `frame`.
    void Poll(long long frame);
    /// Applies events directly (what Poll does with the source's); handy for tests.
    void Apply(const InputEvents& events);

    /// The pointer went down this frame.
    bool PointerDown() const { return _pointerDown; }
    /// The pointer is down at the end of this frame's events (true on the frame it went down).
    bool PointerHeld() const { return _pointerHeld; }
    /// The pointer came up this frame.
    bool PointerUp() const { return _pointerUp; }
    /// Pixels from the bottom-left of the screen.
    Vec2 PointerPosition() const { return _pointerPosition; }

    int ScreenWidth() const { return _screen.width; }
    int ScreenHeight() const { return _screen.height; }
    void SetScreenSize(int width, int height);

    bool KeyDown(Key key) const;
    const std::vector<Key>& KeysDown() const { return _keysDown; }
    /// Text typed this frame.
    const std::string& TypedText() const { return _typedText; }

private:
    std::unique_ptr<InputSource> _source;
    bool _pointerDown = false;
    bool _pointerHeld = false;
    bool _pointerUp = false;
    Vec2 _pointerPosition{0.0f};
    // A portrait phone until a source says otherwise.
    ScreenSize _screen{540, 960};
    std::vector<Key> _keysDown;
    std::string _typedText;
    // What the source adds to each frame.
    InputEvents _events;
};

}  // namespace engine
