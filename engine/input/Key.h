#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Hardware keys the game reads. The device's back key arrives as Escape.
enum class Key {
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

/// "Escape", "A", "0", "F1", … as written in input scripts.
const char* KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine
