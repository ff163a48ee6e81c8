#pragma once

namespace game {

/// Which of the player's switches a toggle button shows and flips.
enum class SwitchKind {
    Music,
    Effects,
    Vibration,
};

}  // namespace game
