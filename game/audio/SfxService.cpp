/*
 * Loads the effect clips once, then plays them on a single source for button taps and stage
 * results. Every effect goes through Play, which also reports it to listeners. The on/off state
 * lives in a flag that is copied to the preferences and to the source's mute.
 */
#include "game/audio/SfxService.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioPrefsStrings.h"
#include "game/audio/SfxConfig.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void SfxService::Construct(const SfxConfig& config, IStagesService& stagesService, engine::Scene& scene,
                           engine::Audio& audio, engine::Assets& assets, engine::Prefs& prefs) {
    _stagesService = &stagesService;
    _config = &config;
    _prefs = &prefs;
    _tapPositive = LoadClip(assets, audio, config.tapPositive, "sfx: field \"tapPositive\"");
    _tapNegative = LoadClip(assets, audio, config.tapNegative, "sfx: field \"tapNegative\"");
    _tapPurchase = LoadClip(assets, audio, config.tapPurchase, "sfx: field \"tapPurchase\"");
    _stageSuccess = LoadClip(assets, audio, config.stageSuccess, "sfx: field \"stageSuccess\"");
    _stageFailure = LoadClip(assets, audio, config.stageFailure, "sfx: field \"stageFailure\"");

    _source = scene.CreateGameObject("AudioSfxSource").AddComponent<engine::AudioSource>(audio);
    // With nothing stored the default 1 turns effects on; a stored value other than 1, such as 0,
    // reads as off.
    _isSfxEnabled = prefs.GetInt(AudioPrefsStrings::SFX_ENABLED, 1) == 1;
    RefreshAudioSource();
    _connections.Add(stagesService.OnStageFinished().Connect(this, &SfxService::OnStageFinished));
}

void SfxService::OnStageFinished(int /*stageId*/, bool success) {
    Play(success ? _stageSuccess : _stageFailure);
}

void SfxService::PlayUiTapPositive() {
    Play(_tapPositive);
}

void SfxService::PlayUiTapNegative() {
    Play(_tapNegative);
}

void SfxService::PlayUiTapPurchase() {
    Play(_tapPurchase);
}

void SfxService::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _source.Get();
    // A missing clip or a destroyed source ends here, so no event is raised for an effect that was
    // not played.
    if (source == nullptr || clip == nullptr)
        return;
    source->PlayOneShot(clip);
    _onEffectPlayed.Raise(clip->Name(), source->IsMuted());
}

// The event comes last, so a listener that calls IsSfxEnabled already gets the new value, with the
// source muted to match.
void SfxService::ToggleSfxEnabled() {
    _isSfxEnabled = !_isSfxEnabled;
    _prefs->SetInt(AudioPrefsStrings::SFX_ENABLED, _isSfxEnabled ? 1 : 0);
    RefreshAudioSource();
    _onSfxEnabledChanged.Raise();
}

// Once the source is gone this does nothing, yet a toggle still changes the flag and stores it.
void SfxService::RefreshAudioSource() {
    if (engine::AudioSource* source = _source.Get())
        source->SetMute(!_isSfxEnabled);
}

}  // namespace game
