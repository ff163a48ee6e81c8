#pragma once

namespace game {

/// The vibration switch in the store: an integer, 1 on and anything else off. When absent it is on
/// exactly where the device can vibrate.
struct HapticsPrefsStrings {
    static constexpr const char* HAPTICS_ENABLED = "HapticsEnabled";
};

}  // namespace game
