#include "content/audio/SoundAssets.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <boost/describe.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCheck.h"
#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"
#include "engine/data/FieldLimits.h"
#include "engine/data/RecordJson.h"
#include "engine/render/Assets.h"

namespace content {

namespace {

struct ClipEntry {
    std::string id;
    /// Relative to the content folder: ".wav"/".ogg" effects, ".mid" music.
    std::string file;
};
BOOST_DESCRIBE_STRUCT(ClipEntry, (), (id, file))

struct SoundRecord {
    /// General MIDI soundfont (.sf2); a relative path is under the content folder.
    std::string soundFont;
    /// Sample frames per device buffer: the delay between a tap and its sound.
    int bufferFrames = 1024;
    std::vector<ClipEntry> clips;
};
// Boost.Describe shows generic code the members listed here and no others, so a field added to the
// struct has to be added to this list as well.
BOOST_DESCRIBE_STRUCT(SoundRecord, (), (soundFont, bufferFrames, clips))

// The mixer allocates its device buffer by bufferFrames; a huge one would also delay every sound.
// Below the least the mixer keeps its own default (with a warning), as a small buffer only crackles.
constexpr int kMaxBufferFrames = 16384;
constexpr std::size_t kMaxClips = 256;

engine::FieldLimits<SoundRecord> SoundRecordLimits() {
    return engine::FieldLimits<SoundRecord>()
        .Holds(
            &SoundRecord::bufferFrames, [](int frames) { return frames <= kMaxBufferFrames; },
            "must be at most " + std::to_string(kMaxBufferFrames))
        .AtMostItems(&SoundRecord::clips, kMaxClips);
}

// Where the system keeps General MIDI soundfonts (Debian's soundfont packages install there).
constexpr const char* kSystemSoundFontFolders[] = {"/usr/share/sounds/sf2/", "/usr/share/sounds/sf3/",
                                                   "/usr/share/soundfonts/"};

/// The soundfont is the one file a record may name outside the content folder, since the music is
/// rendered with a soundfont the system installs: an absolute path is taken only inside the system's
/// soundfont folders, a relative one only inside the content folder.
std::optional<std::string> SoundFontPathProblem(const std::string& soundFont) {
    const std::filesystem::path font(soundFont);
    if (soundFont.empty() || font.is_relative())
        return soundFont.empty() ? std::nullopt : engine::ContentPathProblem(soundFont);
    const std::string normal = font.lexically_normal().generic_string();
    for (const char* folder : kSystemSoundFontFolders)
        if (normal.rfind(folder, 0) == 0 && normal.size() > std::string(folder).size())
            return std::nullopt;
    std::string folders;
    for (const char* folder : kSystemSoundFontFolders)
        folders += std::string(folders.empty() ? "" : ", ") + folder;
    return "\"" + soundFont + "\" is an absolute path outside the system's soundfont folders (" + folders +
           ")";
}

bool Read(const std::string& contentDir, SoundRecord& record) {
    const std::string path = contentDir + "/" + SoundAssets::kFile;
    const engine::DataResult read = engine::ReadRecordFile(path, record);
    if (!read.ok) {
        engine::log::Error("content: {}", read.error);
        return false;
    }
    if (!read.warning.empty())
        engine::log::Warning(read.warning);
    if (const auto failure = SoundRecordLimits().Check(record)) {
        engine::log::Error("content: {}: field \"{}\": {}", path, failure->field, failure->problem);
        return false;
    }
    if (const auto outside = SoundFontPathProblem(record.soundFont)) {
        engine::log::Error("content: {}: field \"soundFont\": {}", path, *outside);
        return false;
    }
    return true;
}

}  // namespace

bool SoundAssets::Register(engine::Assets& assets, const std::string& contentDir) {
    SoundRecord record;
    if (!Read(contentDir, record))
        return false;
    for (std::size_t i = 0; i < record.clips.size(); ++i) {
        const ClipEntry& entry = record.clips[i];
        const std::string where = contentDir + "/" + kFile + ": field \"clips[" + std::to_string(i) + "]";
        if (entry.id.empty()) {
            engine::log::Error("content: {}.id\": a clip needs an id", where);
            return false;
        }
        if (const auto outside = engine::ContentPathProblem(entry.file)) {
            engine::log::Error("content: {}.file\": {}", where, *outside);
            return false;
        }
        const std::filesystem::path path = std::filesystem::path(contentDir) / entry.file;
        const std::string ext = path.extension().string();
        if (ext != ".wav" && ext != ".ogg" && ext != ".mid" && ext != ".midi") {
            engine::log::Error("content: {}.file\": \"{}\" is not a clip (.wav, .ogg, .mid)", where,
                               entry.file);
            return false;
        }
        auto clip = std::make_shared<engine::AudioClip>(
            entry.id, path,
            ext == ".mid" || ext == ".midi" ? engine::AudioClipKind::Music : engine::AudioClipKind::Effect);
        if (!assets.Register(entry.id, std::move(clip)))
            return false;
    }
    return true;
}

engine::SdlMixerSettings SoundAssets::MixerSettings(const std::string& contentDir) {
    engine::SdlMixerSettings settings;
    SoundRecord record;
    if (!Read(contentDir, record))
        return settings;
    // An empty path counts as relative, so without the emptiness test a record with no soundfont
    // would end up naming the content folder itself.
    std::filesystem::path font = record.soundFont;
    if (!font.empty() && font.is_relative())
        font = std::filesystem::path(contentDir) / font;
    settings.soundFont = font.string();
    // The range check is made here, not in Read, so a small buffer costs a warning and not the
    // whole record. An authored 128 is dropped and the settings keep their own default, while 256
    // is accepted.
    if (record.bufferFrames >= 256)
        settings.bufferFrames = record.bufferFrames;
    else
        engine::log::Warning("content: {}/{}: field \"bufferFrames\": {} is below 256; {} is used",
                             contentDir, kFile, record.bufferFrames, settings.bufferFrames);
    return settings;
}

// An unreadable record counts as one problem, so zero means that the record was read and its files
// passed.
int SoundAssets::CheckFiles(const std::string& contentDir) {
    SoundRecord record;
    if (!Read(contentDir, record))
        return 1;
    const std::string where = contentDir + "/" + kFile + ": field ";
    int problems = 0;
    for (std::size_t i = 0; i < record.clips.size(); ++i) {
        const ClipEntry& entry = record.clips[i];
        const std::filesystem::path path = std::filesystem::path(contentDir) / entry.file;
        const std::string ext = path.extension().string();
        // Extensions are not refused here as they are in Register: whatever is not MIDI is checked
        // as an effect.
        const auto kind =
            ext == ".mid" || ext == ".midi" ? engine::AudioClipKind::Music : engine::AudioClipKind::Effect;
        std::string error;
        if (!engine::CheckClipFile(path, kind, error)) {
            engine::log::Error("content: {}\"clips[{}].file\": \"{}\" {}", where, i, entry.file, error);
            ++problems;
        }
    }
    // Having no soundfont is allowed and adds no problem.
    if (!record.soundFont.empty()) {
        std::filesystem::path font = record.soundFont;
        if (font.is_relative())
            font = std::filesystem::path(contentDir) / font;
        std::string error;
        if (!engine::CheckSoundFontFile(font, error)) {
            engine::log::Error("content: {}\"soundFont\": \"{}\" {}", where, record.soundFont, error);
            ++problems;
        }
    }
    return problems;
}

}  // namespace content
