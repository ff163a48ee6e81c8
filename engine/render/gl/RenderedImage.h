#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A frame read back from the GPU: RGBA bytes, rows from the bottom up like screen positions.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// The pixel `x` from the left, `y` from the bottom; transparent black outside the image.
    Color At(int x, int y) const;
    /// Writes a PNG (top row first, as image viewers expect); false, with an error line, on failure.
    bool SavePng(const std::string& path) const;
};

}  // namespace engine
