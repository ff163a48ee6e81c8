#include "game/presentation/AnnouncementsInstaller.h"

#include "engine/di/Container.h"
#include "game/frame/interfaces/IAnnouncementsService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/presentation/AnnouncementsService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void AnnouncementsInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IAnnouncementsService, AnnouncementsService>().Eager();
}

}  // namespace game
