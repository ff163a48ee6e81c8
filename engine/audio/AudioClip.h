#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClipKind.h"

namespace engine {

/// A sound that content names by id: the file it comes from and how it plays. It holds no samples;
/// the audio backend decodes the file on first use (or on `Audio::Preload`) and keeps the result.
class AudioClip {
public:
    static constexpr const char* kAssetKind = "audio clip";

    AudioClip(std::string name, std::filesystem::path path, AudioClipKind kind)
        : _name(std::move(name)), _path(std::move(path)), _kind(kind) {}

    /// A clip named after the file's stem: ".wav" and ".ogg" are effects, ".mid" and ".midi" music.
    /// Null, with an error line naming the file, for any other extension. The file is not opened
    /// here, so a missing one is reported when it is first played.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path);

    const std::string& Name() const { return _name; }
    const std::filesystem::path& Path() const { return _path; }
    AudioClipKind Kind() const { return _kind; }
    bool IsMusic() const { return _kind == AudioClipKind::Music; }

private:
    std::string _name;
    std::filesystem::path _path;
    AudioClipKind _kind;
};

}  // namespace engine
