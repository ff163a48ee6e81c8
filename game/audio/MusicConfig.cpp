/*
 * Limits the volume to the range 0 to 1 and pairs both theme fields, by their member names, with
 * the audio clip kind.
 */
#include "game/audio/MusicConfig.h"

#include "game/shared/AssetKinds.h"

namespace game {

engine::FieldLimits<MusicConfig> MusicConfig::Limits() {
    using engine::FieldLimits;
    return FieldLimits<MusicConfig>().Within(&MusicConfig::volume, 0.0f, 1.0f);
}

std::vector<engine::AssetCheck> MusicConfig::NamedAssets() {
    return {
        {"themeMainMenu", asset::kAudioClip, {}},
        {"themeGameplay", asset::kAudioClip, {}},
    };
}

}  // namespace game
