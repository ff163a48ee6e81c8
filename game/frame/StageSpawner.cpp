/*
 * Spawns the current stage on start, provided a stages service is set.
 */
#include "game/frame/StageSpawner.h"

#include "game/frame/interfaces/IStagesService.h"

namespace game {

void StageSpawner::Start() {
    if (_stagesService)
        _stagesService->SpawnCurrentStage();
}

}  // namespace game
