#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/IMovementService.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class ICameraService;
class IGateService;
class IPlayerControlService;
class IPlayerLoop;
class IStagesService;
class MovementView;
struct MovementConfig;
struct StageConfig;

/// Leads the player's crowd: runs forward while a stage plays and the finger is held, steers by the
/// joystick within the side limits, and stops for good at the end of the track.
class MovementService final : public IMovementService {
public:
    engine::Subscribable<>& OnReset() override { return _onReset; }
    engine::Subscribable<>& OnReachedEnd() override { return _onReachedEnd; }
    engine::Vec3 EndPosition() const override;
    engine::Vec3 MoverPosition() const override;
    MovementView* Movement() const override { return _movement; }

    /// The mover may advance (a stage is running and its end not yet reached).
    bool IsMoving() const { return _isMoving; }

private:
    friend class engine::ContainerAccess;

    // The gate service is part of the authored signature but the mover never asks it anything.
    void Construct(const MovementConfig& config, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   ICameraService& cameraService, IGateService& gateService,
                   IPlayerControlService& playerControlService, engine::Scene& scene,
                   engine::SceneManager& scenes, engine::Templates& templates, engine::Tweens& tweens,
                   const engine::Time& time, const engine::Input& input);

    void OnStageSpawned(int id, const StageConfig& stage);
    void StartMoving(int id);
    void OnStageFinished(int id, bool success);
    void HandleMovement(engine::Vec3 direction);
    void OnUpdateTick();
    void HandleEnd();
    void ResetPlayerTransform();

    const MovementConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    ICameraService* _cameraService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    engine::Tweens* _tweens = nullptr;
    const engine::Time* _time = nullptr;
    const engine::Input* _input = nullptr;
    MovementView* _movement = nullptr;
    engine::Event<> _onReset;
    engine::Event<> _onReachedEnd;
    float _speed = 0.0f;
    bool _isMoving = false;
};

}  // namespace game
