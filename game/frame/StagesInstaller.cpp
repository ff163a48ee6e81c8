/*
 * Chooses one authored stage set and binds its stages, beside the stages service, for whoever asks
 * the container for the list. NamedAssets and Limits describe a valid record and are passed to
 * CheckRecord when the installer is loaded.
 */
#include "game/frame/StagesInstaller.h"

#include "engine/di/Container.h"
#include "game/frame/ContentAssets.h"
#include "game/frame/StagesService.h"
#include "game/frame/interfaces/IPlayerLoop.h"

namespace game {

// An id that matches no set falls back to the first set, and of two sets sharing the id the
// earlier wins.
StagesSet* StagesInstaller::ChosenSet() {
    if (stagesSets.empty())
        return nullptr;
    for (auto& set : stagesSets)
        if (set.setId == currentSetId)
            return &set;
    return &stagesSets.front();
}

std::vector<engine::AssetCheck> StagesInstaller::NamedAssets() {
    return {engine::AssetCheck{"stagesSets.stages.stageScene", asset::kScene, {}}};
}

engine::FieldLimits<StagesInstaller> StagesInstaller::Limits() {
    return engine::FieldLimits<StagesInstaller>()
        .NotEmpty(&StagesInstaller::stagesSets)
        .Each(&StagesInstaller::stagesSets, engine::FieldLimits<StagesSet>().NotEmpty(&StagesSet::stages));
}

void StagesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IStagesService, StagesService>();
    // With no set nothing is bound, and composition fails for every service that asks for the list.
    if (StagesSet* set = ChosenSet())
        container.BindInstance<std::vector<StageConfig>>(set->stages);
}

}  // namespace game
