#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    /// Pixels from the bottom-left of the screen; unused for Up.
    Vec2 position{0.0f};
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

/// What an input source saw since the previous poll, in order.
struct InputEvents {
    std::vector<PointerEvent> pointer;
    std::vector<Key> keys;
    std::string text;
    std::optional<ScreenSize> screen;
};

}  // namespace engine
