#pragma once

namespace engine {

/// How a canvas's reference resolution is fitted to the real screen.
enum class CanvasScaleMode {
    /// One reference pixel is one screen pixel.
    ConstantPixelSize,
    /// The reference width fills the screen's width.
    ScaleWithWidth,
    /// The reference height fills the screen's height.
    ScaleWithHeight,
};

}  // namespace engine
