/*
 * Converts between keys and their script names through one table indexed by the enum's value.
 */
#include "engine/input/Key.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Entries must follow the order of Key; the assert below compares the count, so two swapped names
// would still compile.
constexpr std::array kNames = {
    "Escape", "Space", "Enter", "Backspace", "Tab", "Delete", "Left", "Right", "Up",  "Down", "A",  "B",
    "C",      "D",     "E",     "F",         "G",   "H",      "I",    "J",     "K",   "L",    "M",  "N",
    "O",      "P",     "Q",     "R",         "S",   "T",      "U",    "V",     "W",   "X",    "Y",  "Z",
    "0",      "1",     "2",     "3",         "4",   "5",      "6",    "7",     "8",   "9",    "F1", "F2",
    "F3",     "F4",    "F5",    "F6",        "F7",  "F8",     "F9",   "F10",   "F11", "F12",
};
static_assert(kNames.size() == static_cast<std::size_t>(Key::F12) + 1, "every key has a name");

}  // namespace

const char* KeyName(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<Key>(i);
    // Lower-case letters are the same keys.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'a'));
    return std::nullopt;
}

}  // namespace engine
