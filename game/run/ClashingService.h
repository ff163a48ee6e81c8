#pragma once

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/scene/Tracked.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IClashingService.h"
#include "game/run/ClashPairing.h"

namespace engine {
class ContainerAccess;
class Time;
}  // namespace engine

namespace game {

class CharacterView;
class ICameraService;
class ICharacterService;
class IEnemyService;
class IMovementService;
class IPlayerLoop;
class IPlayerService;
class IStagesService;
struct ClashingConfig;
struct StageConfig;

/// Settles a stage at the end of the track: once both crowds are there, members fall in pairs and the
/// stage is won when the player's crowd was strictly the larger at the start.
class ClashingService final : public IClashingService {
public:
    engine::Subscribable<>& OnStartedClashing() override { return _onStartedClashing; }
    engine::Subscribable<>& OnPairMet() override { return _onPairMet; }
    engine::Subscribable<>& OnClashEnded() override { return _onClashEnded; }
    bool isClashing() const override { return _isClashing; }
    bool IsMeeting(const CharacterView& member) const override { return _pairing.IsMeeting(member); }

    engine::Subscribable<int, int, int>& OnClashBegan() override { return _onClashBegan; }
    bool PlayerFinished() const { return _playerFinished; }
    bool EnemyFinished() const { return _enemyFinished; }
    const ClashPairing& Pairing() const { return _pairing; }

private:
    friend class engine::ContainerAccess;

    void Construct(const ClashingConfig& config, IPlayerService& playerService, IEnemyService& enemyService,
                   IMovementService& movementService, ICameraService& cameraService,
                   ICharacterService& characterService, IStagesService& stagesService,
                   IPlayerLoop& playerLoop, engine::Tweens& tweens, engine::Random& random,
                   const engine::Time& time);

    void OnStageSpawning(int id, const StageConfig& stage);
    void OnStageFinishing(int id, bool success);
    void Clear(bool spawned);
    void OnPlayerReachedEnd();
    void OnEnemyReachedEnd();
    void OnBothReachedEnd();
    void StartClashing();
    void ClashPlayersAndEnemies(int count);
    void Clash(int index);
    void WaitForEnd(bool success);
    void HideGuns();
    void StepPairs();
    static void SetGunShown(CharacterView& character, bool shown);

    const ClashingConfig* _config = nullptr;
    ICharacterService* _characterService = nullptr;
    IPlayerService* _playerService = nullptr;
    IEnemyService* _enemyService = nullptr;
    ICameraService* _cameraService = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Tweens* _tweens = nullptr;
    engine::Random* _random = nullptr;
    const engine::Time* _time = nullptr;
    bool _playerFinished = false;
    bool _enemyFinished = false;
    /// Both crowds met in this stage; a late second arrival report starts nothing more.
    bool _hasMet = false;
    engine::Event<> _onStartedClashing;
    engine::Event<> _onPairMet;
    engine::Event<> _onClashEnded;
    engine::Event<int, int, int> _onClashBegan;
    bool _isClashing = false;
    ClashPairing _pairing;
    // Owns the delayed calls that reach back into this service, so none runs once it is gone.
    engine::Tracked _life;
};

}  // namespace game
