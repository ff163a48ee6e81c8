#pragma once

namespace engine {

/// Where text sits inside its label's rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

}  // namespace engine
