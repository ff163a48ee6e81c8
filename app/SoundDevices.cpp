/*
 * Replaces the engine's audio and haptics backends with SDL ones, handing each over by unique_ptr;
 * the mixer's settings are worked out from the content directory.
 */
#include "app/SoundDevices.h"

#include <memory>

#include "content/audio/SoundAssets.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/SdlHapticsBackend.h"

namespace app {

void UseSoundDevices(engine::Engine& engine, const std::string& contentDir) {
    engine.GetAudio().SetBackend(
        std::make_unique<engine::SdlMixerAudioBackend>(content::SoundAssets::MixerSettings(contentDir)));
    engine.GetHaptics().SetBackend(std::make_unique<engine::SdlHapticsBackend>());
}

}  // namespace app
