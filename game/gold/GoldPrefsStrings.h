#pragma once

namespace game {

/// Keys the gold service keeps in the store.
struct GoldPrefsStrings {
    /// Integer: the player's balance, written on every change.
    static constexpr const char* GOLD_AMOUNT = "Gold_Amount";
};

}  // namespace game
