#pragma once

#include "game/interfaces/IZoomingService.h"

namespace engine {
class ContainerAccess;
}

namespace game {

class ICameraService;
class IEnemyService;
class IPlayerLoop;
class IPlayerService;
class IStagesService;
struct ZoomingConfig;

/// Turns the distance between the crowds along the track into a step from 0 (together) to 1 (far
/// apart) while a stage plays, and hands the camera the multiplier and offset of that step.
class ZoomingService final : public IZoomingService {
public:
    float ZoomingStep() const override { return _zoomingStep; }

private:
    friend class engine::ContainerAccess;

    void Construct(const ZoomingConfig& config, IPlayerService& playerService, IEnemyService& enemyService,
                   ICameraService& cameraService, IStagesService& stagesService, IPlayerLoop& playerLoop);

    void OnUpdateTick();
    void HandleDefaultZoom();
    void HandleZooming();

    const ZoomingConfig* _config = nullptr;
    IPlayerService* _playerService = nullptr;
    IEnemyService* _enemyService = nullptr;
    ICameraService* _cameraService = nullptr;
    IStagesService* _stagesService = nullptr;
    float _zoomingStep = 0.0f;
    bool _warnedNoRival = false;
};

}  // namespace game
