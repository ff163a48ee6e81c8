/*
 * Reads single pixels out of a bottom-up RGBA frame and saves the frame as a PNG. Both methods
 * index rgba from width and height, so it must hold width × height × 4 bytes.
 */
#include "engine/render/gl/RenderedImage.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Color RenderedImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color{0.0f, 0.0f, 0.0f, 0.0f};
    // In an image 100 wide, pixel (3, 2) starts at byte (2 × 100 + 3) × 4 = 812.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return Color{rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

bool RenderedImage::SavePng(const std::string& path) const {
    if (IsEmpty()) {
        log::Error("[RENDER] Screenshot \"{}\" not written: nothing has been drawn yet.", path);
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> topDown(rgba.size());
    // Flips the rows: with a height of 4, output row 0 is copied from row 3.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    topDown.data() + static_cast<std::size_t>(y) * stride);
    if (!stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(stride))) {
        log::Error("[RENDER] Screenshot \"{}\" could not be written (check the folder exists).", path);
        return false;
    }
    return true;
}

}  // namespace engine
