#include "game/audio/AudioClips.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Assets.h"

namespace game {

std::shared_ptr<engine::AudioClip> LoadClip(engine::Assets& assets, engine::Audio& audio,
                                            const std::string& id, const char* where) {
    if (id.empty())
        return nullptr;
    std::shared_ptr<engine::AudioClip> clip = assets.Find<engine::AudioClip>(id, where);
    // Decoding now keeps the first play (a theme loads the whole soundfont) out of a stage's frames.
    if (clip)
        audio.Preload(*clip);
    return clip;
}

}  // namespace game
