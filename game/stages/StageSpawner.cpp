/*
 * Spawns the current stage at Start, once Initialize has supplied the service.
 */
#include "game/stages/StageSpawner.h"

#include "game/interfaces/IStagesService.h"

namespace game {

void StageSpawner::Start() {
    if (_stagesService)
        _stagesService->SpawnCurrentStage();
}

}  // namespace game
