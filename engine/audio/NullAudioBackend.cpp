/*
 * Keeps a list of voices in place of sound: Start appends a record, and the other methods look it
 * up by id to change or end it. Time moves only through Advance, which runs down the seconds that
 * Start took from the clip's WAV header. The list stays sorted by id, since ids only grow and
 * pruning keeps the order, and every lookup by id relies on that.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Ids grow with the list, so a voice is found by halving.
template <typename Voices>
auto FindIn(Voices& voices, VoiceId id) -> decltype(&voices.front()) {
    auto it = std::lower_bound(voices.begin(), voices.end(), id,
                               [](const NullAudioVoice& v, VoiceId wanted) { return v.id < wanted; });
    // The lower bound is the first id not below the wanted one, so a forgotten voice can land on a
    // later neighbour; the equality test turns that into null.
    return it != voices.end() && it->id == id ? &*it : nullptr;
}

/// Seconds of sound in a PCM WAV file, from its format and data chunks; nothing when it is not one.
std::optional<float> WavSeconds(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    char riff[12] = {};
    if (!in.read(riff, sizeof(riff)) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // Builds the number from the last byte down, as RIFF stores the lowest byte first: 0x44 0xAC 0
    // 0 gives 44100.
    const auto little = [](const unsigned char* b, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | b[i];
        return v;
    };
    std::uint32_t byteRate = 0;
    // A handful of chunks at most; a damaged file must not keep the loop going.
    for (int chunk = 0; chunk < 64; ++chunk) {
        unsigned char header[8] = {};
        if (!in.read(reinterpret_cast<char*>(header), sizeof(header)))
            return std::nullopt;
        const std::uint32_t size = little(header + 4, 4);
        if (std::memcmp(header, "fmt ", 4) == 0 && size >= 16) {
            unsigned char format[16] = {};
            if (!in.read(reinterpret_cast<char*>(format), sizeof(format)))
                return std::nullopt;
            // Bytes 8 to 11 of the format chunk hold the bytes played per second.
            byteRate = little(format + 8, 4);
            // Skips what the format chunk holds beyond the 16 bytes read, plus the pad byte that
            // follows a chunk of odd size.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(header, "data", 4) == 0) {
            // A data chunk ahead of the format chunk has no rate to divide by, so the length is
            // unknown.
            if (byteRate == 0)
                return std::nullopt;
            // 88200 bytes at 176400 bytes a second give 0.5 seconds.
            return static_cast<float>(static_cast<double>(size) / byteRate);
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

bool NullAudioBackend::Preload(const AudioClip& clip) {
    // Called for its effect on the cache: a later Start of this clip need not open the file.
    LengthOf(clip);
    return true;
}

float NullAudioBackend::LengthOf(const AudioClip& clip) {
    // Looked up by the path's own text, so a clip played every frame costs no allocation.
    if (const auto found = _lengths.find(clip.Path().native()); found != _lengths.end())
        return found->second;
    const float seconds = WavSeconds(clip.Path()).value_or(kUnknownLength);
    // A failed read is stored as kUnknownLength too, so the file is not tried again.
    _lengths.emplace(clip.Path().string(), seconds);
    return seconds;
}

void NullAudioBackend::Advance(float seconds) {
    for (NullAudioVoice& voice : _voices) {
        // Looping voices carry a remaining time of 0 and would end on the first frame if they were
        // counted down.
        if (voice.playing && !voice.loop) {
            voice.remaining -= seconds;
            if (voice.remaining <= 0.0f)
                voice.playing = false;
        }
    }
}

VoiceId NullAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // The old music ends before the new voice is added, so at most one music voice is ever
    // playing.
    if (clip.IsMusic()) {
        for (NullAudioVoice& voice : _voices) {
            if (voice.kind == AudioClipKind::Music) {
                voice.playing = false;
            }
        }
    }
    // Voices still playing are kept whatever their number, so the list can grow past kHistory.
    if (_voices.size() >= kHistory) {
        // A long headless run plays thousands of taps; what has ended long ago is forgotten.
        std::erase_if(_voices, [](const NullAudioVoice& v) { return !v.playing; });
    }
    const VoiceId id = _nextId++;
    _voices.push_back(NullAudioVoice{id, clip.Name(), clip.Kind(), settings.loop, settings.muted,
                                     settings.volume, true, settings.loop ? 0.0f : LengthOf(clip)});
    return id;
}

void NullAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
    // An ended voice keeps the settings it last had while playing.
    if (NullAudioVoice* found = FindIn(_voices, voice); found && found->playing) {
        found->muted = settings.muted;
        found->volume = settings.volume;
    }
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (NullAudioVoice* found = FindIn(_voices, voice)) {
        found->playing = false;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    const NullAudioVoice* found = FindIn(_voices, voice);
    return found != nullptr && found->playing;
}

int NullAudioBackend::StartCount(std::string_view clip) const {
    // Counts by clip name among the voices still remembered; pruning and Clear lower the result.
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [&](const NullAudioVoice& v) { return v.clip == clip; }));
}

std::vector<NullAudioVoice> NullAudioBackend::Playing() const {
    std::vector<NullAudioVoice> playing;
    std::copy_if(_voices.begin(), _voices.end(), std::back_inserter(playing),
                 [](const NullAudioVoice& v) { return v.playing; });
    return playing;
}

void NullAudioBackend::EndClips() {
    for (NullAudioVoice& voice : _voices) {
        if (!voice.loop) {
            voice.playing = false;
        }
    }
}

}  // namespace engine
