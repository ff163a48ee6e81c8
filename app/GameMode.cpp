#include "app/GameMode.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace app {

std::unique_ptr<GameMode> ChooseMode(Options& options) {
    auto mode = std::make_unique<GameMode>();
    mode->gallery = !options.galleryDir.empty();
    if (mode->gallery) {
        options.bot = true;
        options.screenshotFile.clear();
    }
    const bool picture = !options.screenshotFile.empty() || mode->gallery;
    if (options.headless && !picture)
        return mode;
        // SDL may find a driver with no screen behind it (offscreen, a bare console): a window is only for
        // play when there is a display, or when SDL_VIDEODRIVER names one on purpose.
#if __EMSCRIPTEN__
    // A page always has its canvas.
    const bool display = true;
#else
    const bool display =
        std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#endif
    if (display || picture)
        mode->window = engine::SdlWindow::Create(options.windowWidth, options.windowHeight, "Crowdlight");
    if (!mode->window && picture) {
        std::cerr << "crowdlight: no display or OpenGL driver for the screenshot\n";
        return nullptr;
    }
    if (!mode->window) {
        std::printf("crowdlight: no display here, so one stage is played headless by the bot\n");
        options.headless = true;
        options.bot = true;
        if (!options.untilStages && !options.frames)
            options.untilStages = 1;
        mode->narrate = true;
    }
    return mode;
}

}  // namespace app
