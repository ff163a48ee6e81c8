#include "game/run/ClashingInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/ClashingService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void ClashingInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IClashingService, ClashingService>().Eager();
    // The trace reads the crowd sizes the clash began with.
    container.Bind<ClashingService, ClashingService>();
}

}  // namespace game
