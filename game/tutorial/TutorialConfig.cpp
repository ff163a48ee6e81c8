/*
 * Declares what a tutorial record must satisfy to load and which of its fields name assets, so
 * that the steps have no negative delay or row and ask for at least one surface.
 */
#include "game/tutorial/TutorialConfig.h"

#include <algorithm>

#include "game/shared/AssetKinds.h"

namespace game {

namespace {

// A step that pauses with nothing on screen would leave no button to end it.
bool EveryStepShowsSomething(const std::vector<TutorialStateConfig>& states) {
    // An empty list passes, since all_of is true when there are no elements. A step with only
    // showPopUp set passes; a single step with both flags off fails the whole list.
    return std::all_of(states.begin(), states.end(),
                       [](const TutorialStateConfig& s) { return s.showWindow || s.showPopUp; });
}

}  // namespace

engine::FieldLimits<TutorialConfig> TutorialConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<TutorialConfig>()
        .Holds(&TutorialConfig::states, &EveryStepShowsSomething, "every step must show a window or a pop-up")
        .AtLeast(&TutorialConfig::gateRowViewDistance, 0.0f)
        .Each(&TutorialConfig::states, FieldLimits<TutorialStateConfig>()
                                           .AtLeast(&TutorialStateConfig::stageId, 0)
                                           .AtLeast(&TutorialStateConfig::startDelay, 0.0f)
                                           .AtLeast(&TutorialStateConfig::gateRow, 0));
}

std::vector<engine::AssetCheck> TutorialConfig::NamedAssets() {
    return {
        {"states.windowImage", asset::kPicture, {}},
    };
}

}  // namespace game
