#pragma once

#include "engine/core/Connections.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class ParticleEffect;
}

namespace game {

struct StageConfig;

/// Celebrates a won stage: a burst at once, then one every few seconds until the next spawn.
class StageFinishedParticleSystem final : public engine::Component,
                                          public engine::Injected<StageFinishedParticleSystem> {
public:
    /// Scaled seconds between bursts, drawn anew each time, both ends included.
    static constexpr float kDelayMin = 3.0f;
    static constexpr float kDelayMax = 5.0f;

    bool IsFiring() const { return _isFiring; }

protected:
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, const engine::Time& time, engine::Random& random);
    void FireParticles(int stageId, bool success);
    void StopParticles(int stageId, const StageConfig& stage);

    IStagesService* _stagesService = nullptr;
    engine::Ref<engine::ParticleEffect> _particleSystem;
    bool _isFiring = false;
    float _timer = 0.0f;
    const engine::Time* _time = nullptr;
    engine::Random* _random = nullptr;
    engine::Connections _connections;
};

}  // namespace game
