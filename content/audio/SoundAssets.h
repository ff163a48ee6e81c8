#pragma once

#include <string>

#include "engine/audio/SdlMixerSettings.h"

namespace engine {
class Assets;
}

namespace content {

/// The game's clips by id and the soundfont its music is rendered with, both authored in
/// `audio/sound.json`.
struct SoundAssets {
    static constexpr const char* kFile = "audio/sound.json";

    /// Registers every authored clip. False, with one error line naming the file, the field and the
    /// problem, when the record cannot be read or names a file that is not a clip. A clip whose file is
    /// missing is still registered: the audio backend warns about it once, by name, and it stays silent.
    static bool Register(engine::Assets& assets, const std::string& contentDir);

    /// How the mixer opens the device: the authored soundfont (relative paths under the content
    /// folder) and buffer. An unreadable record gives the defaults with no soundfont, after one error.
    static engine::SdlMixerSettings MixerSettings(const std::string& contentDir);
    /// Opens every authored clip and the soundfont as the mixer would, without a sound device: one
    /// error line for each that is missing, not a regular file or does not decode. Returns how many.
    static int CheckFiles(const std::string& contentDir);
};

}  // namespace content
