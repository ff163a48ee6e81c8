/*
 * Declares the value limits and asset references of the hand cursor's record, for checking it as
 * data.
 */
#include "game/tutorial/CTRHandConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<CTRHandConfig> CTRHandConfig::Limits() {
    using engine::FieldLimits;
    // A negative speed would turn the fade or press animation around, growing it on release
    // instead of on press.
    return FieldLimits<CTRHandConfig>()
        .Above(&CTRHandConfig::scale, 0.0f)
        .AtLeast(&CTRHandConfig::fadeSpeed, 0.0f)
        .AtLeast(&CTRHandConfig::scaleSpeed, 0.0f)
        .AtLeast(&CTRHandConfig::showBelowStage, 0);
}

std::vector<engine::AssetCheck> CTRHandConfig::NamedAssets() {
    return {
        {"hand", asset::kPicture, {}},
    };
}

}  // namespace game
