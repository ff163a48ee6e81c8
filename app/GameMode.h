#pragma once

#include <memory>

#include "app/Options.h"
#include "engine/platform/SdlWindow.h"

namespace app {

/// How a run plays: in a window or headless, and whether it narrates a demo or writes a gallery.
struct GameMode {
    /// Null for a headless run.
    std::unique_ptr<engine::SdlWindow> window;
    /// The demo played with no display says what happens.
    bool narrate = false;
    bool gallery = false;
};

/// Opens the window a run needs and settles the options that follow from what was found: with no
/// display, play falls back to one stage played headless by the bot. Null, with the error said,
/// when a screenshot or gallery asked for a window that cannot be opened.
std::unique_ptr<GameMode> ChooseMode(Options& options);

}  // namespace app
