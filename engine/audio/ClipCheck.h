#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioClipKind.h"

namespace engine {

/// Opens a clip file without a sound device: an effect (.wav decoded in full, .ogg by its headers)
/// or music (.mid, its chunk structure). On failure `error` says why, without the path.
bool CheckClipFile(const std::filesystem::path& path, AudioClipKind kind, std::string& error);

/// The music part of that check, on a MIDI file already read.
bool CheckMidiBytes(const std::string& bytes, std::string& error);

/// Checks that a soundfont is a regular file holding a RIFF "sfbk" bank.
bool CheckSoundFontFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
