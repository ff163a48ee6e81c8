#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClipKind.h"
#include "engine/scene/Component.h"

namespace engine {

class Audio;
class AudioClip;

/// Plays clips from its object: one clip of its own (`Play`, looping or not) and any number of
/// one-shots on top (`PlayOneShot`). Mute and volume apply at once to everything it plays; a muted
/// source keeps playing silently, so unmuting resumes where the sound has got to. Switching the
/// component or its object off, or destroying it, stops everything it plays.
///
/// The source is playing from `Play` until `Stop`, or until a clip that does not loop ends. A
/// looping clip counts as playing even when it cannot sound (unreadable file, no device), so a
/// later clip exchange is still heard.
class AudioSource final : public Component {
public:
    /// Plays through the audio of the engine running its scene.
    AudioSource() = default;
    explicit AudioSource(Audio& audio);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// Exchanging the clip of a playing source starts the new clip at once, with the source's loop,
    /// mute and volume (an effect from its beginning, music where it last stopped, so two themes
    /// taking turns each carry on); the same clip again changes nothing (it keeps its
    /// place); null stops the source's clip. On a source that is not playing it only takes the
    /// clip for the next `Play`. One-shots are never touched.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool Loop() const { return _loop; }
    /// Taken when the clip next starts (Play or a clip exchange).
    void SetLoop(bool loop) { _loop = loop; }

    bool IsMuted() const { return _muted; }
    void SetMute(bool muted);

    /// [Limit: 0..1] Multiplied with the music or effects volume of the clip's kind.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    /// Starts the clip again (an effect from its beginning, music where it last stopped). Without
    /// a clip, nothing.
    void Play();
    /// Plays an effect once on top of whatever the source plays; any number overlap. `volumeScale`
    /// [Limit: 0..1] multiplies the source's volume for this one. Music cannot be a one-shot (there
    /// is one music stream): that is refused with a warning. Null plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// The clip is playing (see above) or a one-shot is still sounding.
    bool IsPlaying() const;

    /// The audio this source plays through; null outside an engine or once that audio is gone.
    Audio* GetAudio() const { return _audio; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;

    struct OneShot {
        VoiceId voice = 0;
        AudioClipKind kind = AudioClipKind::Effect;
        float scale = 1.0f;
    };

    void JoinEngineAudio();
    bool IsClipPlaying() const;
    bool CanPlay(const char* what);
    void StartClip();
    void StopClip();
    VoiceSettings SettingsFor(AudioClipKind kind, bool loop, float scale) const;
    void ApplySettings();
    // Called by Audio: once a frame, when its backend changes, and when it goes away.
    void ForgetEnded();
    void RestartOnNewBackend();
    void Detach();

    Audio* _audio = nullptr;
    bool _joined = false;
    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    bool _muted = false;
    float _volume = 1.0f;
    bool _playing = false;
    // Looping of the clip's voice, fixed when it started.
    bool _voiceLoops = false;
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace engine
