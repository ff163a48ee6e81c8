/*
 * Collects window events into one batch until TakeInto hands it over. Mouse and touch share a
 * single pointer, so _mouseDown and _finger are never both set: whichever device presses first
 * holds the pointer, and the other is ignored until it lets go. Positions are converted on arrival
 * with the sizes last given to Resized, so a resize must be queued before the positions that
 * follow it.
 */
#include "engine/platform/SdlInputQueue.h"

#include <SDL.h>

#include <utility>

namespace engine {

SdlInputQueue::SdlInputQueue(Vec2 pixelSize, Vec2 windowSize) {
    Resized(pixelSize, windowSize);
}

Vec2 SdlInputQueue::ToPixels(Vec2 windowPosition) const {
    // A window size of zero falls back to a ratio of 1 instead of dividing by zero. With an
    // 800x600 window over 1600x1200 pixels, (10, 0) becomes (20, 1199).
    const Vec2 ratio = _windowSize.x > 0.0f && _windowSize.y > 0.0f ? _pixelSize / _windowSize : Vec2(1.0f);
    // Row 0 from the top is the top row of pixels, which is row height − 1 from the bottom.
    return Vec2(windowPosition.x * ratio.x, _pixelSize.y - 1.0f - windowPosition.y * ratio.y);
}

Vec2 SdlInputQueue::FractionToPixels(Vec2 fraction) const {
    return Vec2(fraction.x * _pixelSize.x, (1.0f - fraction.y) * _pixelSize.y);
}

void SdlInputQueue::Pointer(PointerEvent::Kind kind, Vec2 position) {
    _events.pointer.push_back(PointerEvent{kind, position});
}

// A report that changes nothing is dropped, such as the release that arrives after FocusLost has
// already sent the Up.
void SdlInputQueue::MouseButton(bool down, Vec2 windowPosition) {
    // A finger already holds the pointer; a second device must not lift or press it.
    if (_finger || down == _mouseDown)
        return;
    _mouseDown = down;
    Pointer(down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, ToPixels(windowPosition));
}

void SdlInputQueue::MouseMotion(Vec2 windowPosition) {
    if (_finger)
        return;
    Pointer(PointerEvent::Kind::Move, ToPixels(windowPosition));
}

void SdlInputQueue::FingerDown(long long fingerId, Vec2 fraction) {
    if (_mouseDown)
        return;
    if (_finger) {
        if (!_multiTouch)
            return;
        // The pointer jumps to the new finger, as a move: it is still the one pointer held down.
        _finger = fingerId;
        Pointer(PointerEvent::Kind::Move, FractionToPixels(fraction));
        return;
    }
    _finger = fingerId;
    Pointer(PointerEvent::Kind::Down, FractionToPixels(fraction));
}

void SdlInputQueue::FingerMotion(long long fingerId, Vec2 fraction) {
    if (_finger != fingerId)
        return;
    Pointer(PointerEvent::Kind::Move, FractionToPixels(fraction));
}

// With multi-touch, an older finger may still be down after a newer one took over; its lift no
// longer matches and leaves the pointer held. A lift brings no position, so the Up carries zero.
void SdlInputQueue::FingerUp(long long fingerId) {
    if (_finger != fingerId)
        return;
    _finger.reset();
    Pointer(PointerEvent::Kind::Up, Vec2(0.0f));
}

void SdlInputQueue::FocusLost() {
    if (!_finger && !_mouseDown)
        return;
    _finger.reset();
    _mouseDown = false;
    Pointer(PointerEvent::Kind::Up, Vec2(0.0f));
}

void SdlInputQueue::KeyPressed(Key key) {
    _events.keys.push_back(key);
}

void SdlInputQueue::Text(std::string_view utf8) {
    _events.text += utf8;
}

void SdlInputQueue::Resized(Vec2 pixelSize, Vec2 windowSize) {
    _pixelSize = pixelSize;
    _windowSize = windowSize;
    _events.screen = ScreenSize{static_cast<int>(pixelSize.x), static_cast<int>(pixelSize.y)};
}

// Appends to what the caller already holds, and replaces the screen size only if one was queued.
// The held button or finger is kept outside the batch, so a press can span many polls.
void SdlInputQueue::TakeInto(InputEvents& events) {
    events.pointer.insert(events.pointer.end(), _events.pointer.begin(), _events.pointer.end());
    events.keys.insert(events.keys.end(), _events.keys.begin(), _events.keys.end());
    events.text += _events.text;
    if (_events.screen)
        events.screen = _events.screen;
    _events = InputEvents{};
}

// Letters, digits and F1 to F6 map by offset, so Key must list each run in the same order without
// gaps: SDLK_c is SDLK_a + 2 and yields Key::A + 2.
std::optional<Key> SdlInputQueue::KeyFromSdl(int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (keycode - SDLK_a));
    if (keycode >= SDLK_0 && keycode <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F6)
        return static_cast<Key>(static_cast<int>(Key::F1) + (keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

}  // namespace engine
