#pragma once

namespace engine {

/// Where the GL backend draws: a window (or an offscreen stand-in) whose GL context is current.
class GlSurface {
public:
    virtual ~GlSurface() = default;
    /// Drawable size in pixels, which can differ from the window's size on dense screens.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
};

}  // namespace engine
