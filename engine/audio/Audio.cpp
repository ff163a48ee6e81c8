/*
 * Holds one backend and a list of plain pointers to sources, and walks that list in registration
 * order to pass on volume changes, a backend swap and the per-frame update. A null backend is
 * replaced by the silent one, so the calls here need no null check. The list owns nothing, so a
 * source must be unregistered before it dies.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Turns away only NaN and infinities, which std::clamp would not make usable; a finite 1.5 passes
// and the setters clamp it to 1.
bool IsUnitVolume(float volume, const char* what) {
    if (std::isfinite(volume)) {
        return true;
    }
    log::Warning("Audio: {} must be a number from 0 to 1; it stays as it was", what);
    return false;
}

}  // namespace

Audio::Audio() : Audio(nullptr) {}

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

Audio::~Audio() {
    // Runs before the members are destroyed, so the backend still exists while sources detach.
    for (AudioSource* source : _sources) {
        source->Detach();
    }
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old voices die with their backend; sources then start their looping clips afresh.
    _backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    for (AudioSource* source : _sources) {
        source->RestartOnNewBackend();
    }
}

bool Audio::Preload(const AudioClip& clip) {
    return _backend->Preload(clip);
}

void Audio::SetMusicVolume(float volume) {
    if (IsUnitVolume(volume, "the music volume")) {
        _musicVolume = std::clamp(volume, 0.0f, 1.0f);
        ApplyToSources();
    }
}

void Audio::SetEffectsVolume(float volume) {
    if (IsUnitVolume(volume, "the effects volume")) {
        _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
        ApplyToSources();
    }
}

void Audio::Update(float seconds) {
    // Advancing first lets voices that end in this step be forgotten in the same call.
    _backend->Advance(seconds);
    for (AudioSource* source : _sources) {
        source->ForgetEnded();
    }
}

void Audio::Register(AudioSource& source) {
    _sources.push_back(&source);
}

void Audio::Unregister(AudioSource& source) {
    // Removes every matching entry, and does nothing for a source that is not listed.
    std::erase(_sources, &source);
}

void Audio::ApplyToSources() {
    for (AudioSource* source : _sources) {
        source->ApplySettings();
    }
}

}  // namespace engine
