#include "game/run/ClashingService.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/ClashingConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/SniperView.h"

namespace game {

void ClashingService::Construct(const ClashingConfig& config, IPlayerService& playerService,
                                IEnemyService& enemyService, IMovementService& movementService,
                                ICameraService& cameraService, ICharacterService& characterService,
                                IStagesService& stagesService, IPlayerLoop& playerLoop,
                                engine::Tweens& tweens, engine::Random& random, const engine::Time& time) {
    _config = &config;
    _playerService = &playerService;
    _enemyService = &enemyService;
    _cameraService = &cameraService;
    _characterService = &characterService;
    _stagesService = &stagesService;
    _tweens = &tweens;
    _random = &random;
    _time = &time;

    // The reset phase, ahead of every public handler, after the conductor has stopped every timer of the
    // game (the pending deaths with them).
    stagesService.OnStageSpawning().Subscribe(this, &ClashingService::OnStageSpawning);
    stagesService.OnStageFinishing().Subscribe(this, &ClashingService::OnStageFinishing);
    movementService.OnReachedEnd().Subscribe(this, &ClashingService::OnPlayerReachedEnd);
    enemyService.OnReachedEnd().Subscribe(this, &ClashingService::OnEnemyReachedEnd);
    // After the agents have stepped, so the duels are drawn where they run, not where the formation is.
    playerLoop.OnLateTick().Subscribe(this, &ClashingService::StepPairs);
}

void ClashingService::OnStageSpawning(int /*id*/, const StageConfig& /*stage*/) {
    Clear(true);
    // Each member may turn its gun and wait on its fall at once in the clash, while the rest of the stage
    // keeps a few of its own tweens going: room made now, so the clash's start takes nothing from the heap.
    constexpr std::size_t kStageTweens = 128;
    const std::size_t members = _characterService->AllCharacters().size();
    _tweens->Reserve(2 * members + kStageTweens);
    _pairing.Reserve(static_cast<int>(members));
}

void ClashingService::OnStageFinishing(int /*id*/, bool /*success*/) {
    Clear(false);
}

void ClashingService::Clear(bool spawned) {
    _isClashing = false;
    if (spawned) {
        _playerFinished = false;
        _enemyFinished = false;
        _hasMet = false;
        _pairing.Reset();
    }
    HideGuns();
}

void ClashingService::OnPlayerReachedEnd() {
    _playerFinished = true;
    if (_enemyFinished) {
        OnBothReachedEnd();
        return;
    }
    // An empty rival crowd leaves nobody to wait for, so the stage is won at once, without a
    // clash.
    if (_enemyService->Characters().Empty()) {
        _stagesService->FinishStageSuccess(0.0f);
        return;
    }
    // A rival that never comes would leave the stage unfinished for ever.
    _tweens->DelayedCall(_life, _config->enemyWaitLimit, [this] {
        if (_enemyFinished)
            return;
        engine::log::Info(
            "ClashingService: the rival has not arrived in time; the clash starts without waiting");
        OnEnemyReachedEnd();
    });
}

void ClashingService::OnEnemyReachedEnd() {
    _enemyFinished = true;
    if (_playerFinished) {
        OnBothReachedEnd();
        return;
    }
    // No time limit is set on this side: the rival waits for the player however long that takes,
    // unless the player's crowd is already empty.
    if (_playerService->Characters().Empty())
        _stagesService->FinishStageFailure(0.0f);
}

void ClashingService::OnBothReachedEnd() {
    // When the wait limit has started the clash, the rival's real arrival leads here again;
    // without this check a second set of falls would be scheduled.
    if (_hasMet)
        return;
    _hasMet = true;
    _onStartedClashing.Raise();
    _cameraService->ChangeCameraState("Clashing");
    _tweens->DelayedCall(_life, _config->waitUntilStart, [this] { StartClashing(); });
}

void ClashingService::StartClashing() {
    for (CharacterView* member : _characterService->AllCharacters())
        SetGunShown(*member, member->IsLiving());
    _isClashing = true;
    // Counted before any fall is scheduled, so the result is settled here: 12 against 9 makes 9
    // pairs and a win, while 9 against 9 is a loss, as b < a is false.
    const int a = _characterService->GetLivingCount(_playerService->Characters());
    const int b = _characterService->GetLivingCount(_enemyService->Characters());
    const int count = std::min(a, b);
    engine::log::Info("Players: {}\nEnemies: {}\n Count: {}", a, b, count);
    _onClashBegan.Raise(a, b, count);
    ClashPlayersAndEnemies(count);
    WaitForEnd(b < a);
}

// A count of zero schedules no falls and plans no pairs; the stage still runs on to maxDuration.
void ClashingService::ClashPlayersAndEnemies(int count) {
    _pairing.Begin(count);
    for (int i = 0; i < count; ++i)
        Clash(i);
    _pairing.Plan();
}

void ClashingService::Clash(int /*index*/) {
    engine::Random& random = *_random;
    engine::Tweens& tweens = *_tweens;
    // Drawn in this order, one pair at a time, as the stage's random sequence has always been.
    const float playerFalls = random.Range(_config->minDuration, _config->maxDuration);
    tweens.DelayedCall(_life, playerFalls, [this] {
        _characterService->HideCharacter(_playerService->Characters());
        _onPairMet.Raise();
    });
    const float rivalFalls = random.Range(_config->minDuration, _config->maxDuration);
    tweens.DelayedCall(_life, rivalFalls,
                       [this] { _characterService->HideCharacter(_enemyService->Characters()); });
    _pairing.AddFalls(playerFalls, rivalFalls);
}

void ClashingService::WaitForEnd(bool success) {
    _tweens->DelayedCall(_life, _config->maxDuration, [this, success] {
        _isClashing = false;
        _onClashEnded.Raise();
        if (success)
            _stagesService->FinishStageSuccess(0.0f);
        else
            _stagesService->FinishStageFailure(0.0f);
        HideGuns();
    });
}

// Runs outside the fighting too: Step returns at once while there are no pairs, and with
// _isClashing false it still lets fallen members finish shrinking.
void ClashingService::StepPairs() {
    _pairing.Step(_time->DeltaTime(), _playerService->Characters(), _enemyService->Characters(), _isClashing);
}

void ClashingService::HideGuns() {
    for (CharacterView* member : _characterService->AllCharacters())
        SetGunShown(*member, false);
}

void ClashingService::SetGunShown(CharacterView& character, bool shown) {
    if (character.gunCached != nullptr)
        character.gunCached->GetGameObject().SetActive(shown);
}

}  // namespace game
