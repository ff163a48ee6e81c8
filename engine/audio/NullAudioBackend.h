#pragma once

#include <cstddef>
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
};

/// Makes no sound and reads no file; keeps every voice asked of it so tests (and headless traces)
/// can tell what would be heard. Like the mixer it has one music stream: new music ends the old.
/// A voice plays until it is stopped or replaced, or until `EndClips` lets clips that do not loop
/// run out.
class NullAudioBackend final : public AudioBackend {
public:
    bool Preload(const AudioClip& clip) override;
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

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
    std::vector<NullAudioVoice> _voices;
    VoiceId _nextId = 1;
};

}  // namespace engine
