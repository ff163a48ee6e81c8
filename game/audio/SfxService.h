#pragma once

#include <memory>
#include <string>

#include "engine/core/Connections.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/ISfxService.h"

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
struct SfxConfig;

/// One-shot effects for taps and for a stage's result, overlapping on one source. Switched off, the
/// effects still play on the muted source, that is, silently.
class SfxService final : public ISfxService {
public:
    engine::Subscribable<>& OnSfxEnabledChanged() override { return _onSfxEnabledChanged; }
    bool IsSfxEnabled() const override { return _isSfxEnabled; }
    void ToggleSfxEnabled() override;
    void PlayUiTapPositive() override;
    void PlayUiTapNegative() override;
    void PlayUiTapPurchase() override;
    /// One more effect on the effects source, as the run's moments play theirs; a null clip plays nothing.
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) { Play(clip); }

    /// Raised with the clip's id and whether the source is muted for every effect played (the trace
    /// writes it).
    engine::Subscribable<const std::string&, bool>& OnEffectPlayed() { return _onEffectPlayed; }
    /// The effects source; null once its object is gone.
    engine::AudioSource* Source() const { return _source.Get(); }

private:
    friend class engine::ContainerAccess;

    void Construct(const SfxConfig& config, IStagesService& stagesService, engine::Scene& scene,
                   engine::Audio& audio, engine::Assets& assets, engine::Prefs& prefs);

    void OnStageFinished(int stageId, bool success);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void RefreshAudioSource();

    engine::Event<> _onSfxEnabledChanged;
    IStagesService* _stagesService = nullptr;
    const SfxConfig* _config = nullptr;
    engine::Ref<engine::AudioSource> _source;
    bool _isSfxEnabled = true;

    engine::Prefs* _prefs = nullptr;
    std::shared_ptr<engine::AudioClip> _tapPositive;
    std::shared_ptr<engine::AudioClip> _tapNegative;
    std::shared_ptr<engine::AudioClip> _tapPurchase;
    std::shared_ptr<engine::AudioClip> _stageSuccess;
    std::shared_ptr<engine::AudioClip> _stageFailure;
    engine::Event<const std::string&, bool> _onEffectPlayed;
    engine::Connections _connections;
};

}  // namespace game
