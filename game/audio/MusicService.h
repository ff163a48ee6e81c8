#pragma once

#include <memory>
#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IMusicService.h"

namespace engine {
class Assets;
class Audio;
class AudioClip;
class AudioSource;
class ContainerAccess;
class Prefs;
class Scene;
}  // namespace engine

namespace game {

class IStagesService;
struct MusicConfig;

/// Loops the main-menu theme outside stages and the gameplay theme while one runs, on one source that
/// starts once and afterwards only exchanges its clip. Switched off, it keeps playing muted. The
/// publisher's pause request stops the theme until the matching resume.
class MusicService final : public IMusicService {
public:
    engine::Subscribable<>& OnMusicEnabledChanged() override { return _onMusicEnabledChanged; }
    bool IsMusicEnabled() const override { return _isMusicEnabled; }
    void ToggleMusicEnabled() override;

    /// Raised with the clip's id and whether the source is muted each time a theme starts or is
    /// exchanged (the trace writes it).
    engine::Subscribable<const std::string&, bool>& OnThemePlayed() { return _onThemePlayed; }
    /// The music source; null once its object is gone.
    engine::AudioSource* Source() const { return _source.Get(); }
    bool IsPaused() const { return _paused; }

private:
    friend class engine::ContainerAccess;

    void Construct(const MusicConfig& musicConfig, IStagesService& stagesService, engine::Scene& scene,
                   engine::Audio& audio, engine::Assets& assets, engine::Prefs& prefs);

    void PlayGameplayMusic(int stageId);
    void PlayMainMenuMusic(int stageId, bool isSuccess);
    void PlayTheme(const std::shared_ptr<engine::AudioClip>& clip);
    void RefreshAudioSource();
    void OnPauseMusicRequested(bool shouldPause);

    engine::Event<> _onMusicEnabledChanged;
    const MusicConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::AudioSource> _source;
    bool _isMusicEnabled = true;

    engine::Prefs* _prefs = nullptr;
    std::shared_ptr<engine::AudioClip> _themeMainMenu;
    std::shared_ptr<engine::AudioClip> _themeGameplay;
    bool _paused = false;
    engine::Event<const std::string&, bool> _onThemePlayed;
    // The pause event is the publisher kit's and outlives the game scene.
    engine::Connections _connections;
};

}  // namespace game
