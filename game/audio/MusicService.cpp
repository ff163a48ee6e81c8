#include "game/audio/MusicService.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioClips.h"
#include "game/audio/AudioPrefsStrings.h"
#include "game/audio/MusicConfig.h"
#include "game/interfaces/IStagesService.h"
#include "publisherkit/MoxCore.h"

namespace game {

void MusicService::Construct(const MusicConfig& musicConfig, IStagesService& stagesService,
                             engine::Scene& scene, engine::Audio& audio, engine::Assets& assets,
                             engine::Prefs& prefs) {
    _config = &musicConfig;
    _stagesService = &stagesService;
    _prefs = &prefs;
    _themeMainMenu = LoadClip(assets, audio, musicConfig.themeMainMenu, "music: field \"themeMainMenu\"");
    _themeGameplay = LoadClip(assets, audio, musicConfig.themeGameplay, "music: field \"themeGameplay\"");

    auto& source = scene.CreateGameObject("AudioMusicSource").AddComponent<engine::AudioSource>(audio);
    _source = source;
    source.SetLoop(true);
    // The authored volume is the source's own, so the engine's music volume still scales it.
    source.SetVolume(musicConfig.volume);
    _isMusicEnabled = prefs.GetInt(AudioPrefsStrings::MUSIC_ENABLED, 1) == 1;
    RefreshAudioSource();
    source.SetClip(_themeMainMenu);
    // The one start: a looping source stays playing, so every later clip exchange is heard at once.
    source.Play();
    if (_themeMainMenu)
        _onThemePlayed.Raise(_themeMainMenu->Name(), source.IsMuted());

    _connections.Add(stagesService.OnStageStarted().Connect(this, &MusicService::PlayGameplayMusic));
    _connections.Add(stagesService.OnStageFinished().Connect(this, &MusicService::PlayMainMenuMusic));
    _connections.Add(
        publisherkit::MoxCore::PauseGameMusicEvent().Connect(this, &MusicService::OnPauseMusicRequested));
}

void MusicService::PlayGameplayMusic(int /*stageId*/) {
    PlayTheme(_themeGameplay);
}

void MusicService::PlayMainMenuMusic(int /*stageId*/, bool /*isSuccess*/) {
    PlayTheme(_themeMainMenu);
}

void MusicService::PlayTheme(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _source.Get();
    if (source == nullptr || source->Clip() == clip)
        return;
    // A playing source starts the new clip at once; while paused it only takes it for the resume.
    source->SetClip(clip);
    // After a stretch without a theme (a record that names none) the source has stopped.
    if (clip && !_paused && !source->IsPlaying())
        source->Play();
    if (clip)
        _onThemePlayed.Raise(clip->Name(), source->IsMuted());
}

void MusicService::ToggleMusicEnabled() {
    _isMusicEnabled = !_isMusicEnabled;
    _prefs->SetInt(AudioPrefsStrings::MUSIC_ENABLED, _isMusicEnabled ? 1 : 0);
    RefreshAudioSource();
    _onMusicEnabledChanged.Raise();
}

void MusicService::RefreshAudioSource() {
    if (engine::AudioSource* source = _source.Get())
        source->SetMute(!_isMusicEnabled);
}

void MusicService::OnPauseMusicRequested(bool shouldPause) {
    engine::AudioSource* source = _source.Get();
    if (source == nullptr || shouldPause == _paused)
        return;
    _paused = shouldPause;
    // Stopped, the theme keeps its place (the synthesiser pauses, it does not rewind); muted, it would
    // run on unheard under the advert.
    if (shouldPause)
        source->Stop();
    else
        source->Play();
}

}  // namespace game
