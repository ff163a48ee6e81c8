#pragma once

namespace game {

/// Keys the windows read from the store.
struct WindowPrefsStrings {
    /// Integer, read only: 1 makes every window invisible (clean captures); the game never writes it.
    static constexpr const char* HUD_HIDDEN = "HUD_Hidden";
};

}  // namespace game
