/*
 * Shows or hides an element by setting its scale to one or zero from the stage index, once at
 * injection and again on each spawn.
 */
#include "game/ui/HideUIElementUntilStage.h"

#include "engine/scene/Transform.h"
#include "game/interfaces/IStagesService.h"

namespace game {

void HideUIElementUntilStage::Construct(IStagesService& stagesService) {
    _stagesService = &stagesService;
    // Refresh writes through this pointer, so it is set first.
    _transformCached = &GetTransform();
    Refresh(stagesService.CurrentStageId());
    _connections.Add(stagesService.OnStageSpawned().Connect(this, &HideUIElementUntilStage::RefreshObject));
}

void HideUIElementUntilStage::RefreshObject(int stageId, const StageConfig&) {
    Refresh(stageId);
}

void HideUIElementUntilStage::Refresh(int stageId) {
    // With showOnLevel at 3, stages 0 to 2 give scale 0 and stage 3 onward gives 1.
    _transformCached->SetLocalScale(stageId < showOnLevel ? engine::Vec3(0.0f) : engine::Vec3(1.0f));
}

}  // namespace game
