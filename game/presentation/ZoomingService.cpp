/*
 * Each tick of the player loop measures how far apart the two crowds are along z and gives the
 * camera a matching distance multiplier and offset. Two handlers run per tick, but their checks of
 * isZooming are opposite, so at most one of them writes to the camera, and neither does unless a
 * stage is playing. Construct must run first, since it fills the service pointers and makes the
 * subscription that drives everything else.
 */
#include "game/presentation/ZoomingService.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/ICameraService.h"
#include "game/interfaces/IEnemyService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/presentation/ZoomingConfig.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"

namespace game {

void ZoomingService::Construct(const ZoomingConfig& config, IPlayerService& playerService,
                               IEnemyService& enemyService, ICameraService& cameraService,
                               IStagesService& stagesService, IPlayerLoop& playerLoop) {
    _config = &config;
    _playerService = &playerService;
    _enemyService = &enemyService;
    _cameraService = &cameraService;
    _stagesService = &stagesService;
    playerLoop.OnUpdateTick().Subscribe(this, &ZoomingService::OnUpdateTick);
}

void ZoomingService::OnUpdateTick() {
    HandleDefaultZoom();
    HandleZooming();
}

// Sends the start values again on every tick while zooming is off. The stored step is not touched
// here, so ZoomingStep() keeps its last value.
void ZoomingService::HandleDefaultZoom() {
    if (!_stagesService->IsStagePlaying() || _config->isZooming)
        return;
    _cameraService->ChangeDistanceMultiplier(_config->startMultiplier);
    _cameraService->ChangeOffset(_config->startOffset);
}

void ZoomingService::HandleZooming() {
    if (!_stagesService->IsStagePlaying() || !_config->isZooming)
        return;
    const CrowdMap& rivals = _enemyService->Characters();
    if (rivals.Empty()) {
        // The rival's crowd exists from the first spawn on; without it there is nothing to measure.
        if (!_warnedNoRival)
            engine::log::Warning(
                "ZoomingService: the rival crowd has no member yet; the zoom keeps its step");
        _warnedNoRival = true;
        return;
    }
    const float playerZ = _playerService->AveragePosition().z;
    // The player's side is an average, while the rival's side is the position of its first member
    // only.
    const float rivalZ = rivals.ViewAt(0)->GetTransform().Position().z;
    // maxDistance is positive: content loading refuses a record where it is not.
    const float gap = std::abs(playerZ - rivalZ);
    const float step = gap / _config->maxDistance;
    // Gaps beyond maxDistance hold the step at 1, so the blends below never pass the end values.
    _zoomingStep = engine::math::Clamp01(step);

    // With the default config, a gap of 150 over 300 gives step 0.5, so the multiplier is 1 + (3 -
    // 1) * 0.5 = 2 and the offset's z is 10 + (0 - 10) * 0.5 = 5.
    _cameraService->ChangeDistanceMultiplier(
        _config->startMultiplier + (_config->endMultiplier - _config->startMultiplier) * _zoomingStep);
    _cameraService->ChangeOffset(_config->startOffset +
                                 (_config->endOffset - _config->startOffset) * _zoomingStep);
}

}  // namespace game
