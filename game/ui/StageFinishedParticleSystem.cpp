/*
 * Repeats a particle burst after a won stage. A finish arms or disarms the timer, Update counts it
 * down and plays the effect, and the next spawn stops it.
 */
#include "game/ui/StageFinishedParticleSystem.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void StageFinishedParticleSystem::Construct(IStagesService& stagesService, const engine::Time& time,
                                            engine::Random& random) {
    _time = &time;
    _random = &random;
    _stagesService = &stagesService;
    _particleSystem = GetComponent<engine::ParticleEffect>();
    if (!_particleSystem)
        engine::log::Error(
            "StageFinishedParticleSystem \"{}\": no particle effect on its object; nothing bursts",
            GetGameObject().GetName());
    _connections.Add(
        _stagesService->OnStageFinished().Connect(this, &StageFinishedParticleSystem::FireParticles));
    _connections.Add(
        _stagesService->OnStageSpawned().Connect(this, &StageFinishedParticleSystem::StopParticles));
}

void StageFinishedParticleSystem::FireParticles(int, bool success) {
    // Zero lets the first Update after a win play at once instead of waiting out a delay.
    _timer = 0.0f;
    _isFiring = success;
}

void StageFinishedParticleSystem::StopParticles(int, const StageConfig&) {
    _isFiring = false;
}

void StageFinishedParticleSystem::Update() {
    if (!_isFiring || _time == nullptr)
        return;
    _timer -= _time->DeltaTime();
    if (_timer > 0.0f)
        return;
    if (engine::ParticleEffect* effect = _particleSystem.Get())
        effect->Play();
    // Set afresh, so the overshoot is dropped: a timer that ended at -0.02 still waits a full 3 to
    // 5 seconds.
    _timer = _random->Range(kDelayMin, kDelayMax);
}

}  // namespace game
