#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClipKind.h"

namespace engine {

class AudioBackend;
class AudioClip;
class AudioSource;

/// The game's sound: the backend that makes it, the music and effects volumes, and the audio
/// sources that play through it. The engine owns one (`Engine::GetAudio`), with the null backend
/// until the app sets a real one:
///
///     engine.GetAudio().SetBackend(std::make_unique<SdlMixerAudioBackend>(settings));
///     engine.GetAudio().Preload(*theme);          // at start-up, not in the middle of a stage
///     auto& music = scenes.CreateGameObject("Music").AddComponent<AudioSource>();
///     music.SetLoop(true);
///     music.SetClip(theme);
///     music.Play();
///
/// Sources made in the engine's scenes find it by themselves; elsewhere pass it to the source.
class Audio {
public:
    /// With the null backend.
    Audio();
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioBackend& Backend() { return *_backend; }
    /// Null restores the null backend. What the old backend was playing ends with it; sources
    /// playing a looping clip start it again on the new one.
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    /// Decodes a clip ahead of its first play; false (with one warning naming the file) when it
    /// cannot sound.
    bool Preload(const AudioClip& clip);

    /// Multiplies the volume of every music clip. [Limit: 0..1] Applies at once.
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float volume);
    /// Multiplies the volume of every effect. [Limit: 0..1] Applies at once.
    float EffectsVolume() const { return _effectsVolume; }
    void SetEffectsVolume(float volume);
    float VolumeOf(AudioClipKind kind) const {
        return kind == AudioClipKind::Music ? _musicVolume : _effectsVolume;
    }

    /// Once a frame (the engine calls it after rendering) with the frame's real seconds: the backend
    /// runs its clips on, and sources let go of voices that have ended.
    void Update(float seconds);

    int SourceCount() const { return static_cast<int>(_sources.size()); }

private:
    friend class AudioSource;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void ApplyToSources();

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

}  // namespace engine
