#include "game/presentation/CameraInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/presentation/CameraService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void CameraInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ICameraService, CameraService>().Eager();
}

}  // namespace game
