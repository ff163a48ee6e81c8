/*
 * Makes a clip from a path, choosing music or effect by the extension alone. The file is not
 * opened here, so a missing or damaged one still yields a clip.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(AudioClipKind kind) {
    return kind == AudioClipKind::Music ? "music" : "effect";
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // Lower-cased so that "Theme.MID" counts as music, named "Theme". Taking unsigned char matters
    // because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    AudioClipKind kind;
    if (extension == ".wav" || extension == ".ogg") {
        kind = AudioClipKind::Effect;
    } else if (extension == ".mid" || extension == ".midi") {
        kind = AudioClipKind::Music;
    } else {
        log::Error("AudioClip: '{}' is neither an effect (.wav, .ogg) nor music (.mid, .midi)",
                   path.string());
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(), path, kind);
}

}  // namespace engine
