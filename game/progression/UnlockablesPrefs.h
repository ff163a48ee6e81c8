#pragma once

namespace game {

/// Keys the unlockables service keeps in the store.
struct UnlockablesPrefs {
    /// String: every unlocked id followed by ";", in the order they were first unlocked.
    static constexpr const char* UnlockedItems = "UnlockedItems";
    /// After a category's name ("None_Selected"), a string: the id of that category's selection.
    static constexpr const char* SelectedItemSuffix = "_Selected";
};

}  // namespace game
