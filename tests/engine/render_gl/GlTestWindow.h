#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/Assets.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/render/gl/RenderedImage.h"

namespace test {

/// One offscreen window and backend for a whole test binary: contexts are slow to make.
/// Tests skip, naming the reason, where the machine has no GL driver.
class GlTestWindow {
public:
    static GlTestWindow& Get();

    bool IsAvailable() const { return _window && _backend; }
    engine::SdlWindow& Window() { return *_window; }
    engine::GlRenderBackend& Backend() { return *_backend; }
    /// Where both backends look up shaders and particle looks; tests register theirs once.
    engine::Assets& Assets() { return _assets; }
    /// The backend the game's window uses, with the interface painted over the world.
    engine::GlRenderBackend& WindowBackend() { return *_windowBackend; }

private:
    GlTestWindow();
    engine::Assets _assets;
    std::unique_ptr<engine::SdlWindow> _window;
    std::unique_ptr<engine::GlRenderBackend> _backend;
    std::unique_ptr<engine::GlRenderBackend> _windowBackend;
};

#define SKIP_WITHOUT_GL()                                                                            \
    do {                                                                                             \
        if (!::test::GlTestWindow::Get().IsAvailable())                                              \
            GTEST_SKIP() << "No OpenGL context could be made here (no video driver or GL library); " \
                            "render tests need SDL_VIDEODRIVER=offscreen with mesa, or a display.";  \
    } while (false)

/// Colour helpers for region checks.
inline bool IsReddish(engine::Color c) {
    return c.r > 0.45f && c.r > c.g * 2.0f && c.r > c.b * 2.0f;
}
inline bool IsGreenish(engine::Color c) {
    return c.g > 0.3f && c.g > c.r * 1.5f && c.g > c.b * 1.5f;
}
inline float Distance(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}
/// Pixels of `image` inside the rectangle for which `match` holds.
template <typename Match>
int CountPixels(const engine::RenderedImage& image, int x0, int y0, int x1, int y1, Match match) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (match(image.At(x, y)))
                ++count;
    return count;
}

}  // namespace test
