#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipKind.h"

namespace engine {

/// One start asked of the null backend, with the voice's settings as they stand now.
struct NullAudioVoice {
    VoiceId id = 0;
    std::string clip;
    AudioClipKind kind = AudioClipKind::Effect;
    bool loop = false;
    bool muted = false;
    float volume = 1.0f;
    bool playing = true;
    /// Seconds left of a clip that does not loop.
    float remaining = 0.0f;
};

/// Makes no sound and reads no file; keeps every voice asked of it so tests (and headless traces)
/// can tell what would be heard. Like the mixer it has one music stream: new music ends the old.
/// A voice plays until it is stopped or replaced; a clip that does not loop also ends once `Advance`
/// has run its length (read from a WAV file's header; other clips count `kUnknownLength`), or when
/// `EndClips` lets every such clip run out at once. A long headless run so keeps only the sounds that
/// would still be heard.
class NullAudioBackend final : public AudioBackend {
public:
    // Room for the whole history up front, so a sound started mid-stage makes nothing on the heap.
    NullAudioBackend() { _voices.reserve(kHistory); }

    bool Preload(const AudioClip& clip) override;
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(float seconds) override;

    /// The length of a clip whose file tells none (not a WAV file, or unreadable).
    static constexpr float kUnknownLength = 2.0f;

    /// Voices kept before the ended ones are forgotten.
    static constexpr std::size_t kHistory = 4096;

    /// Every voice started so far (up to `kHistory`, then the ended ones go), oldest first.
    const std::vector<NullAudioVoice>& Voices() const { return _voices; }
    /// Voices of `clip` started so far, playing or not.
    int StartCount(std::string_view clip) const;
    /// The voices playing now, oldest first.
    std::vector<NullAudioVoice> Playing() const;
    /// The clips that do not loop reach their end.
    void EndClips();
    void Clear() { _voices.clear(); }

private:
    float LengthOf(const AudioClip& clip);

    std::vector<NullAudioVoice> _voices;
    /// Clip length by file, read once.
    std::map<std::string, float, std::less<>> _lengths;
    VoiceId _nextId = 1;
};

}  // namespace engine
