/*
 * Declares the service that holds the camera rig, the current state and the adjustments made to it
 * at run time. The setters for centre, offset and distance multiplier only store values; the rig
 * moves when the next tick or reset reads them. That lets them be called at any time, even before
 * a state is chosen.
 */
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "game/interfaces/ICameraService.h"

namespace engine {
class ContainerAccess;
}  // namespace engine

namespace game {

class IMovementService;
class IPlayerLoop;
class IStagesService;
struct CameraConfig;
struct StageConfig;

/// Films the game: switches the authored camera state with the phase of the stage and eases the rig
/// towards it every tick; jumps there at a spawn and at a reset of the run.
class CameraService final : public ICameraService {
public:
    ::game::CameraView* CameraView() const override { return _cameraView; }
    // Null until a first state is chosen, and again after an unknown id was asked for.
    const CameraStateConfig* CurrentState() const override { return _currentState; }

    // Scales the authored distance of whichever state is current, so it carries over when the
    // state changes; 1 leaves the distance as authored.
    void ChangeDistanceMultiplier(float distanceMultiplier) override {
        _distanceMultiplier = distanceMultiplier;
    }
    // Replaces the previous offset rather than adding to it.
    void ChangeOffset(const engine::Vec3& offset) override { _offset = offset; }
    void ChangeCameraState(const std::string& stateId) override;
    void SetCenter(const engine::Vec3& center) override { _center = center; }

private:
    friend class engine::ContainerAccess;

    void Construct(const CameraConfig& config, IStagesService& stagesService, IPlayerLoop& playerLoop,
                   IMovementService& movementService, engine::Scene& scene, engine::SceneManager& scenes,
                   engine::Templates& templates, const engine::Time& time);

    void CreateRig();
    void OnStageSpawned(int id, const StageConfig& stage);
    void OnStageStarted(int id);
    void OnStageFinished(int id, bool success);
    void HandleCameraState();
    void Reset();
    engine::Vec3 PositionTarget() const;
    float DistanceTarget() const;

    const CameraConfig* _config = nullptr;
    IStagesService* _stagesService = nullptr;
    engine::Scene* _scene = nullptr;
    engine::SceneManager* _scenes = nullptr;
    engine::Templates* _templates = nullptr;
    const engine::Time* _time = nullptr;
    ::game::CameraView* _cameraView = nullptr;
    // Points into the list held by _config and is not owned here.
    const CameraStateConfig* _currentState = nullptr;
    engine::Vec3 _center{0.0f, 0.0f, 0.0f};
    engine::Vec3 _offset{0.0f, 0.0f, 0.0f};
    float _distanceMultiplier = 1.0f;
};

}  // namespace game
