#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlMixerSettings.h"

namespace engine {

/// Sound through SDL2_mixer: effects are decoded once into chunks and overlap on mixer channels,
/// music is MIDI rendered by one FluidSynth synthesiser (the soundfont loaded once, its instruments
/// read as a theme selects them) on the mixer's one music stream; in the page, the themes' renderings made
/// when it was built (engine/audio/MidiSynthWeb.cpp). Nothing it meets stops the game: without a
/// sound device it runs silent (one warning), without a soundfont music is silent and effects still play (one
/// warning), and an unreadable clip stays silent (one warning naming the file). SDL2_mixer is one per
/// process, so only the first of two backends alive at once makes sound.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    explicit SdlMixerAudioBackend(SdlMixerSettings settings = {});
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    bool Preload(const AudioClip& clip) override;
    VoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Apply(VoiceId voice, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    /// The device is open: sound is being made.
    bool IsOpen() const;
    /// Music can sound: the device is open and the soundfont can be read.
    bool HasMusic() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
