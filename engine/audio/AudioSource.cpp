/*
 * Turns play, stop, mute and volume requests on a scene component into voices of the audio
 * backend. One voice carries the source's own clip, and a list of voices carries the one-shots.
 * The audio pointer is set at construction or on joining the engine and cleared by Detach; while
 * it is null nothing starts. The playing flag is kept apart from the voice id, so a looping clip
 * still counts as playing when the backend gave it no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Named in parts, so the message is only put together when there is something wrong to say.
float UnitOr(float value, float fallback, std::string_view what, const std::string& name) {
    // NaN would pass through the clamp below, since its comparisons are all false, and infinity is
    // refused with it. Finite values are clamped without a warning: 1.5 becomes 1.
    if (!std::isfinite(value)) {
        log::Warning("AudioSource: the {} of '{}' must be a number from 0 to 1", what, name);
        return fallback;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Marked as joined from the start, so Awake does not move the source to the engine's audio or
// register it twice.
AudioSource::AudioSource(Audio& audio) : _audio(&audio), _joined(true) {
    audio.Register(*this);
}

AudioSource::~AudioSource() {
    if (_audio) {
        Stop();
        _audio->Unregister(*this);
    }
}

void AudioSource::JoinEngineAudio() {
    if (_joined) {
        return;
    }
    // Set before the engine is looked up, so a failed join warns once and is not tried again.
    _joined = true;
    if (Engine* engine = GetEngine()) {
        _audio = &engine->GetAudio();
        _audio->Register(*this);
    } else {
        log::Warning("AudioSource on '{}': made outside an engine without audio; it stays silent",
                     GetGameObject().GetName());
    }
}

void AudioSource::Awake() {
    JoinEngineAudio();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    _clip = std::move(clip);
    // Must be read before StopClip clears the flag. It depends on the voice, not on the clip just
    // assigned.
    const bool playing = IsClipPlaying();
    StopClip();
    if (playing && _clip) {
        StartClip();
    }
}

void AudioSource::SetMute(bool muted) {
    if (muted != _muted) {
        _muted = muted;
        ApplySettings();
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = UnitOr(volume, _volume, "volume", GetGameObject().GetName());
    ApplySettings();
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    StopClip();
    if (_clip) {
        StartClip();
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip || !CanPlay("PlayOneShot")) {
        return;
    }
    if (clip->IsMusic()) {
        log::Warning(
            "AudioSource on '{}': '{}' is music, which plays as the source's clip; one-shots are effects",
            GetGameObject().GetName(), clip->Name());
        return;
    }
    const float scale = UnitOr(volumeScale, 1.0f, "one-shot volume", clip->Name());
    ForgetEnded();
    const VoiceId voice = _audio->Backend().Start(*clip, SettingsFor(clip->Kind(), false, scale));
    if (voice != 0) {
        _oneShots.push_back(OneShot{voice, clip->Kind(), scale});
    }
}

void AudioSource::Stop() {
    StopClip();
    if (_audio) {
        for (const OneShot& shot : _oneShots) {
            _audio->Backend().Stop(shot.voice);
        }
    }
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!_audio) {
        return false;
    }
    if (IsClipPlaying()) {
        return true;
    }
    const AudioBackend& backend = _audio->Backend();
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& shot) { return backend.IsPlaying(shot.voice); });
}

// A looping voice is not checked with the backend, which may have been unable to start it; a clip
// that plays once is over when its voice is.
bool AudioSource::IsClipPlaying() const {
    return _playing && _audio && (_voiceLoops || _audio->Backend().IsPlaying(_voice));
}

bool AudioSource::CanPlay(const char* what) {
    if (!_audio) {
        return false;
    }
    if (!IsActiveAndEnabled()) {
        log::Warning("AudioSource on '{}': {} on a source that is switched off plays nothing",
                     GetGameObject().GetName(), what);
        return false;
    }
    return true;
}

// Needs both an audio and a clip. The loop flag is copied because SetLoop may change it while this
// voice runs.
void AudioSource::StartClip() {
    _playing = true;
    _voiceLoops = _loop;
    _voice = _audio->Backend().Start(*_clip, SettingsFor(_clip->Kind(), _loop, 1.0f));
    // A clip that plays once and cannot start has already ended.
    if (_voice == 0 && !_loop) {
        _playing = false;
    }
}

void AudioSource::StopClip() {
    if (_audio && _voice != 0) {
        _audio->Backend().Stop(_voice);
    }
    _voice = 0;
    _playing = false;
}

// With volume 0.5, scale 0.5 and 0.8 for the kind, the voice gets 0.2. Mute travels separately, so
// the volume survives it.
VoiceSettings AudioSource::SettingsFor(AudioClipKind kind, bool loop, float scale) const {
    return VoiceSettings{loop, _muted, _volume * scale * _audio->VolumeOf(kind)};
}

void AudioSource::ApplySettings() {
    if (!_audio) {
        return;
    }
    AudioBackend& backend = _audio->Backend();
    if (_voice != 0 && _clip) {
        backend.Apply(_voice, SettingsFor(_clip->Kind(), _voiceLoops, 1.0f));
    }
    for (const OneShot& shot : _oneShots) {
        backend.Apply(shot.voice, SettingsFor(shot.kind, false, shot.scale));
    }
}

void AudioSource::ForgetEnded() {
    if (!_audio) {
        return;
    }
    const AudioBackend& backend = _audio->Backend();
    if (_playing && !_voiceLoops && !backend.IsPlaying(_voice)) {
        _playing = false;
        _voice = 0;
    }
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !backend.IsPlaying(shot.voice); });
}

// The old voice ids mean nothing to the new backend, so they are dropped without Stop. Only a
// looping clip starts again, using the loop setting as it is now.
void AudioSource::RestartOnNewBackend() {
    _oneShots.clear();
    _voice = 0;
    if (_playing && _voiceLoops && _clip) {
        StartClip();
    } else {
        _playing = false;
    }
}

// Clears the pointer so that the destructor neither stops voices nor unregisters from an audio
// that is gone.
void AudioSource::Detach() {
    _audio = nullptr;
    _voice = 0;
    _oneShots.clear();
    _playing = false;
}

}  // namespace engine
