#include "tests/engine/render_gl/GlTestWindow.h"

#include <cstdlib>
#include <string>

#include "engine/platform/WindowRenderer.h"

namespace test {

GlTestWindow::GlTestWindow() {
    // Run straight from a shell, the binary still renders without a display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    _window = engine::SdlWindow::Create(engine::SdlWindow::kDefaultWidth, engine::SdlWindow::kDefaultHeight,
                                        "render test");
    if (!_window)
        return;
    // Labels here show the gate signs, which sit beyond ASCII.
    engine::GlRenderOptions options;
    options.assets = &_assets;
    options.glyphRanges = {engine::FontAtlas::kAsciiRange, {0xA0, 0x60}};
    options.spriteFolder = std::string(CROWDLIGHT_TEST_DATA_DIR) + "/icons";
    _backend = engine::GlRenderBackend::Create(*_window, options);
    _windowBackend = engine::WindowRenderer::Create(*_window, options);
    if (!_windowBackend)
        _backend.reset();
}

GlTestWindow& GlTestWindow::Get() {
    // Kept to the end of the process: the GL driver it loads then stays loaded for the leak check,
    // which otherwise counts the driver's own lifetime allocations against us.
    static GlTestWindow* window = new GlTestWindow();
    return *window;
}

}  // namespace test
