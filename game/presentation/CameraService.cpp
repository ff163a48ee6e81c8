/*
 * Keeps a camera rig on the targets of the current state. Construct creates the rig and then
 * subscribes the handlers; stage events pick the state, and each update tick moves the rig part of
 * the way towards it. A stage spawn and a movement reset place the rig at its targets at once
 * instead. Both paths share the same target calculations, and both do nothing while no state is
 * set.
 */
#include "game/presentation/CameraService.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IMovementService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/CameraConfig.h"
#include "game/presentation/CameraView.h"

namespace game {

void CameraService::Construct(const CameraConfig& config, IStagesService& stagesService,
                              IPlayerLoop& playerLoop, IMovementService& movementService,
                              engine::Scene& scene, engine::SceneManager& scenes,
                              engine::Templates& templates, const engine::Time& time) {
    // The arguments are kept as plain pointers, so they have to outlive this service.
    _config = &config;
    _stagesService = &stagesService;
    _scene = &scene;
    _scenes = &scenes;
    _templates = &templates;
    _time = &time;
    // Comes before the subscriptions, so a handler finds the rig in place from its first call.
    CreateRig();

    stagesService.OnStageSpawned().Subscribe(this, &CameraService::OnStageSpawned);
    stagesService.OnStageStarted().Subscribe(this, &CameraService::OnStageStarted);
    stagesService.OnStageFinished().Subscribe(this, &CameraService::OnStageFinished);
    movementService.OnReset().Subscribe(this, &CameraService::Reset);
    playerLoop.OnUpdateTick().Subscribe(this, &CameraService::HandleCameraState);
}

void CameraService::CreateRig() {
    // Content loading refuses a record that names a template nobody registered.
    engine::GameObject* rig = _templates->Instantiate(_config->cameraViewPrefab, *_scene, engine::Vec3{0.0f},
                                                      engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    assert(rig != nullptr);
    // The type is written with its full scope because the method CameraView hides it inside this
    // class.
    _cameraView = rig->GetComponent<::game::CameraView>();
    if (_cameraView != nullptr && _cameraView->IsComplete())
        return;
    // The environment and the zoom read the rig from the first frame, so a bare one beats none.
    engine::log::Error(
        "CameraConfig.cameraViewPrefab: template \"{}\" lacks a complete CameraView; the rig is a "
        "bare camera",
        _config->cameraViewPrefab);
    // The incomplete rig is dropped first, so that it does not stay in the scene beside the bare
    // one.
    rig->Destroy();
    engine::GameObject& bare = _scenes->CreateGameObject(*_scene, "CameraRig");
    _cameraView = &::game::CameraView::Build(bare);
}

void CameraService::ChangeCameraState(const std::string& stateId) {
    // An unknown id sets the state to null rather than keeping the previous one; the rig then
    // stands still until a known state is chosen.
    _currentState = _config->GetCameraForState(stateId);
}

void CameraService::OnStageSpawned(int /*id*/, const StageConfig& /*stage*/) {
    ChangeCameraState("MainMenu");
    // Has to follow the state change, since Reset reads the new state's values.
    Reset();
}

void CameraService::OnStageStarted(int /*id*/) {
    // No Reset here, so the rig glides from its menu placement to the gameplay one.
    ChangeCameraState("Gameplay");
}

void CameraService::OnStageFinished(int /*id*/, bool success) {
    ChangeCameraState(success ? "StageFinishedSuccess" : "StageFinishedFailure");
}

engine::Vec3 CameraService::PositionTarget() const {
    // Reads _currentState unchecked; callers test it for null first.
    return _currentState->movementOffset + _center + _offset;
}

float CameraService::DistanceTarget() const {
    // Negative because the camera sits behind the rig on its local z: distance 10 with multiplier
    // 1.5 gives -15.
    return -(_currentState->distance * _distanceMultiplier);
}

void CameraService::Reset() {
    if (_currentState == nullptr || _cameraView == nullptr)
        return;
    const CameraStateConfig& state = *_currentState;
    // The change speeds are ignored here, so even a state whose rates are 0 is reached in full.
    _cameraView->positionTransform->SetPosition(PositionTarget());
    _cameraView->rotationTransform->SetRotation(engine::math::FromEulerDegrees(state.rotation));
    _cameraView->distanceTransform->SetLocalPosition({0.0f, 0.0f, DistanceTarget()});
    engine::Camera& camera = *_cameraView->cameraObject;
    camera.SetFieldOfView(state.fieldOfView);
    camera.SetNearClipPlane(state.clipping.x);
    camera.SetFarClipPlane(state.clipping.y);
}

void CameraService::HandleCameraState() {
    if (_currentState == nullptr || _cameraView == nullptr)
        return;
    const CameraStateConfig& state = *_currentState;
    const float dt = _time->DeltaTime();
    // The share of the remaining gap closed this tick. With speed 5 and a tick of 0.02 s it is
    // 0.1, so a gap of 10 shrinks to 9, then 8.1. On a long tick of 0.5 s the product 2.5 is
    // clamped to 1, which lands on the target instead of overshooting it.
    const auto step = [dt](float speed) { return engine::math::Clamp01(dt * speed); };

    engine::Transform& position = *_cameraView->positionTransform;
    const engine::Vec3 p = position.Position();
    position.SetPosition(p + (PositionTarget() - p) * step(state.movementChangeSpeed));

    engine::Transform& rotation = *_cameraView->rotationTransform;
    // The blend is normalised, so the result stays a valid unit rotation at each step.
    rotation.SetRotation(engine::math::Nlerp(rotation.Rotation(),
                                             engine::math::FromEulerDegrees(state.rotation),
                                             step(state.rotationChangeSpeed)));

    engine::Transform& distance = *_cameraView->distanceTransform;
    const float z = distance.LocalPosition().z;
    distance.SetLocalPosition({0.0f, 0.0f, z + (DistanceTarget() - z) * step(state.distanceChangeSpeed)});

    engine::Camera& camera = *_cameraView->cameraObject;
    const float f = camera.FieldOfView();
    camera.SetFieldOfView(f + (state.fieldOfView - f) * step(state.fieldOfViewChangeSpeed));
    const float n = camera.NearClipPlane();
    camera.SetNearClipPlane(n + (state.clipping.x - n) * step(state.clippingChangeSpeed));
    const float far = camera.FarClipPlane();
    // Near and far use the same step, so if near starts below far, the blended pair keeps that
    // order on the way to the new state.
    camera.SetFarClipPlane(far + (state.clipping.y - far) * step(state.clippingChangeSpeed));
}

}  // namespace game
