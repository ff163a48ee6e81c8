/*
 * Lists all five effect fields, by their member names, as audio clips for the asset check made
 * while content loads.
 */
#include "game/audio/SfxConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

std::vector<engine::AssetCheck> SfxConfig::NamedAssets() {
    return {
        {"tapPositive", asset::kAudioClip, {}},  {"tapNegative", asset::kAudioClip, {}},
        {"tapPurchase", asset::kAudioClip, {}},  {"stageSuccess", asset::kAudioClip, {}},
        {"stageFailure", asset::kAudioClip, {}},
    };
}

}  // namespace game
