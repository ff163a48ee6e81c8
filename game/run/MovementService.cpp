/*
 * Moves the point the player's crowd follows along the track, and announces when it is reset and
 * when it reaches the end. Stage events open and close the _isMoving gate; between them each
 * joystick event advances the mover one step, and the update tick separately tests its new place
 * against the end. Spawning a stage puts the mover back at its start, but it stays put until the
 * stage starts.
 */
#include "game/run/MovementService.h"

#include <cassert>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/IPlayerControlService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/MovementConfig.h"
#include "game/run/MovementStep.h"
#include "game/run/MovementView.h"
#include "game/run/PlayerControlJoystickModule.h"

namespace game {

namespace {

engine::Quat StartRotation(const MovementConfig& config) {
    return engine::math::FromEulerDegrees(config.rotation);
}

}  // namespace

void MovementService::Construct(const MovementConfig& config, IStagesService& stagesService,
                                IPlayerLoop& playerLoop, ICameraService& cameraService,
                                IGateService& /*gateService*/, IPlayerControlService& playerControlService,
                                engine::Scene& scene, engine::SceneManager& scenes,
                                engine::Templates& templates, engine::Tweens& tweens,
                                const engine::Time& time, const engine::Input& input) {
    // Config and services are kept as plain pointers, so they must outlive this service.
    _config = &config;
    _stagesService = &stagesService;
    _cameraService = &cameraService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _tweens = &tweens;
    _time = &time;
    _input = &input;
    _speed = config.forwardSpeed;

    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* mover =
        templates.Instantiate(config.prefab, scene, config.position, StartRotation(config));
    assert(mover != nullptr);
    // The mover has to exist before the subscriptions below, because their handlers use _movement
    // without a null check.
    _movement = &mover->GetOrAddComponent<MovementView>();

    stagesService.OnStageSpawned().Subscribe(this, &MovementService::OnStageSpawned);
    stagesService.OnStageStarted().Subscribe(this, &MovementService::StartMoving);
    stagesService.OnStageFinished().Subscribe(this, &MovementService::OnStageFinished);
    playerLoop.OnUpdateTick().Subscribe(this, &MovementService::OnUpdateTick);
    // Joystick events are the only thing that advances the mover, so with useJoystick off it never
    // leaves its start.
    playerControlService.JoystickModule().OnJoystick().Subscribe(this, &MovementService::HandleMovement);
}

engine::Vec3 MovementService::EndPosition() const {
    return _config->levelEndPosition;
}

void MovementService::OnStageSpawned(int /*id*/, const StageConfig& /*stage*/) {
    _movement->GetTransform().SetPosition(_config->position);
    _isMoving = false;
    _speed = _config->forwardSpeed;
    ResetPlayerTransform();
}

void MovementService::StartMoving(int /*id*/) {
    _isMoving = true;
    _speed = _config->forwardSpeed;
}

void MovementService::OnStageFinished(int /*id*/, bool /*success*/) {
    _isMoving = false;
    _speed = _config->forwardSpeed;
}

void MovementService::HandleMovement(engine::Vec3 direction) {
    if (!_isMoving || !_input->PointerHeld())
        return;
    // Read afresh every tick, so a speed changed in the record editor shows at once.
    _speed = _config->forwardSpeed;
    engine::Transform& transform = _movement->GetTransform();
    transform.SetPosition(
        movement::Advance(transform.Position(), direction.x, _time->DeltaTime(), _speed, *_config));
}

void MovementService::OnUpdateTick() {
    HandleEnd();
}

void MovementService::HandleEnd() {
    // Clearing the flag before raising makes the end fire once per stage; only StartMoving arms it
    // again.
    if (!_isMoving)
        return;
    // With the default config the test point lies at z = 363 - (-3) = 366, so a radius of 3 is
    // entered at about z = 363.
    if (!movement::HasReachedEnd(_movement->GetTransform().Position(), *_config))
        return;
    _isMoving = false;
    _cameraService->SetCenter(_config->levelEndPosition);
    _onReachedEnd.Raise();
}

void MovementService::ResetPlayerTransform() {
    engine::Transform& transform = _movement->GetTransform();
    // A tween still running on this transform would overwrite the start pose on its next step, so
    // it is ended first.
    _tweens->Kill(&transform);
    transform.SetPositionAndRotation(_config->position, StartRotation(*_config));
    _cameraService->SetCenter(transform.Position());
    // Raised last, so listeners find the mover and the camera already at the start.
    _onReset.Raise();
}

engine::Vec3 MovementService::MoverPosition() const {
    // Gives a default vector when asked before Construct has made the mover.
    return _movement != nullptr ? _movement->GetTransform().Position() : engine::Vec3{};
}

}  // namespace game
