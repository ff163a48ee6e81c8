/*
 * Turns a source's events into the input state of one frame. Poll clears what lasts a single
 * frame, lets the source fill the reused event buffer, and passes it to Apply. Held state, pointer
 * position and screen size carry over between frames, even when there is no source.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Input::Input() = default;
Input::~Input() = default;

void Input::SetSource(std::unique_ptr<InputSource> source) {
    _source = std::move(source);
}

void Input::Poll(long long frame) {
    _pointerDown = false;
    _pointerUp = false;
    _keysDown.clear();
    _typedText.clear();
    if (!_source)
        return;
    // Kept from frame to frame, so polling reuses its room instead of allocating.
    _events.pointer.clear();
    _events.keys.clear();
    _events.text.clear();
    _events.screen.reset();
    _source->Poll(frame, _events);
    Apply(_events);
}

// Adds to the current state without clearing, so several calls before the next Poll build up in
// one frame.
void Input::Apply(const InputEvents& events) {
    if (events.screen)
        SetScreenSize(events.screen->width, events.screen->height);
    for (const PointerEvent& e : events.pointer) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                _pointerDown = true;
                _pointerHeld = true;
                _pointerPosition = e.position;
                break;
            case PointerEvent::Kind::Move:
                _pointerPosition = e.position;
                break;
            case PointerEvent::Kind::Up:
                // An up with no press before it is ignored. Down and up in the same frame leave
                // both PointerDown and PointerUp true, with PointerHeld false.
                if (_pointerHeld || _pointerDown) {
                    _pointerUp = true;
                    _pointerHeld = false;
                }
                break;
        }
    }
    _keysDown.insert(_keysDown.end(), events.keys.begin(), events.keys.end());
    _typedText += events.text;
}

void Input::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        log::Warning("Input: screen size {}x{} is not positive; the size stays {}x{}.", width, height,
                     _screen.width, _screen.height);
        return;
    }
    _screen = ScreenSize{width, height};
}

bool Input::KeyDown(Key key) const {
    return std::find(_keysDown.begin(), _keysDown.end(), key) != _keysDown.end();
}

}  // namespace engine
