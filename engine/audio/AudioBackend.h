#pragma once

#include <cstdint>

#include "engine/audio/VoiceSettings.h"

namespace engine {

class AudioClip;

/// One clip playing in a backend; 0 is no voice. Ids are not reused, so a stale one is harmless.
using VoiceId = std::uint64_t;

/// Where sounds are made. `Audio` and its sources drive it; game code never calls it directly.
/// Effects overlap freely; there is one music stream, so starting music ends the music before it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Decodes the clip now so its first play does not stall a frame (a MIDI clip loads the whole
    /// soundfont). False when it cannot sound; an unreadable file is warned about once, by name.
    virtual bool Preload(const AudioClip& clip) = 0;
    /// 0 when nothing sounds: an unreadable clip, no device, no soundfont for music, no free channel.
    /// An effect always starts from its beginning; music started again takes up where it last
    /// stopped (the synthesiser pauses rather than rewinds), and from the top once it has ended.
    virtual VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    /// Mute and volume take effect at once; whether it loops was fixed when it started.
    virtual void Apply(VoiceId voice, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// False once the voice has ended, was stopped or was replaced (music).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Once a frame with the frame's real seconds; a backend without a device runs its clips out here.
    virtual void Advance(float /*seconds*/) {}
};

}  // namespace engine
