#pragma once

namespace game {

/// Keys the music and effects switches keep in the store: integers, 1 on and anything else off.
struct AudioPrefsStrings {
    static constexpr const char* MUSIC_ENABLED = "MusicEnabled";
    static constexpr const char* SFX_ENABLED = "SfxEnabled";
};

}  // namespace game
