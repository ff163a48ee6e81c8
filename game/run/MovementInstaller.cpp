#include "game/run/MovementInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/MovementService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void MovementInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IMovementService, MovementService>().Eager();
}

}  // namespace game
