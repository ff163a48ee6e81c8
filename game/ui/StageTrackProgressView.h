#pragma once

#include <vector>

#include "engine/core/Connections.h"
#include "engine/core/Time.h"
#include "engine/di/Injected.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IStagesService.h"

namespace engine {
class GameObject;
class UiRect;
}  // namespace engine

namespace game {

struct StageConfig;

/// The HUD's bar of the whole run: its fill follows the crowd from the start to the finish flag, and a
/// mark stands where each red light of the stage waits, so the player sees how far the next one is and
/// how much track is left after the last.
class StageTrackProgressView final : public engine::Component,
                                     public engine::Injected<StageTrackProgressView> {
public:
    /// Per second, scaled time.
    static constexpr float kLerpSpeed = 5.0f;

    /// The fill's rectangle; its width runs from 0 to `maxWidth` reference pixels.
    engine::UiRect* fill = nullptr;
    float maxWidth = 600.0f;
    /// One object per red light a stage may have, placed along the bar; those left over are hidden.
    std::vector<engine::GameObject*> marks;

    /// How far along the run the crowd is, 0 at the start and 1 at the finish.
    float Fill() const { return _fill; }
    /// The fractions of the run where the shown marks stand.
    const std::vector<float>& MarkFractions() const { return _markFractions; }

protected:
    void Update() override;

private:
    friend class engine::ContainerAccess;

    void Construct(IStagesService& stagesService, IMovementService& movementService,
                   IGateService& gateService, const engine::Time& time);
    void OnStageStarted(int id);
    void Layout();
    float FractionAt(float z) const;

    IStagesService* _stagesService = nullptr;
    IMovementService* _movementService = nullptr;
    IGateService* _gateService = nullptr;
    const engine::Time* _time = nullptr;
    float _startZ = 0.0f;
    float _endZ = 1.0f;
    float _fill = 0.0f;
    std::vector<float> _markFractions;
    engine::Connections _connections;
};

}  // namespace game
