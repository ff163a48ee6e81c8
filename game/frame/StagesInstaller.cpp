#include "game/frame/StagesInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/StagesService.h"
#include "game/frame/interfaces/IPlayerLoop.h"

namespace game {

StagesSet* StagesInstaller::ChosenSet() {
    if (stagesSets.empty())
        return nullptr;
    for (auto& set : stagesSets)
        if (set.setId == currentSetId)
            return &set;
    return &stagesSets.front();
}

void StagesInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IStagesService, StagesService>();
    // With no set nothing is bound, and composition fails for every service that asks for the list.
    if (StagesSet* set = ChosenSet())
        container.BindInstance<std::vector<StageConfig>>(set->stages);
}

}  // namespace game
