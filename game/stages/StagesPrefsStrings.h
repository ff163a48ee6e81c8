#pragma once

namespace game {

/// Keys the stage lifecycle keeps in the store.
struct StagesPrefsStrings {
    /// Integer: the number of the stage to play next, counting from 0.
    static constexpr const char* CURRENT_STAGE = "CurrentStage";
};

}  // namespace game
