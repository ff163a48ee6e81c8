#include "game/presentation/ZoomingInstaller.h"

#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/IZoomingService.h"
#include "game/presentation/ZoomingService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void ZoomingInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IZoomingService, ZoomingService>().Eager();
}

}  // namespace game
