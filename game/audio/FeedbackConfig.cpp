/*
 * Lists the feedback record's fields that hold audio clip ids, spelled as the struct declares
 * them; the haptic fields hold enum values, not asset names, so they stay out.
 */
#include "game/audio/FeedbackConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

std::vector<engine::AssetCheck> FeedbackConfig::NamedAssets() {
    return {
        {"gateGrow", asset::kAudioClip, {}},     {"gateShrink", asset::kAudioClip, {}},
        {"warningDigit", asset::kAudioClip, {}}, {"stop", asset::kAudioClip, {}},
        {"go", asset::kAudioClip, {}},           {"shot", asset::kAudioClip, {}},
        {"hit", asset::kAudioClip, {}},          {"clashMeet", asset::kAudioClip, {}},
        {"clashEnd", asset::kAudioClip, {}},
    };
}

}  // namespace game
