/*
 * Registers the rival's config and service with the container, the service under both its
 * interface and its own type.
 */
#include "game/run/EnemyInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/frame/interfaces/IZoomingService.h"
#include "game/run/EnemyService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void EnemyInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    // Eager, because the service works only through the events it subscribes to in Construct;
    // until it is built it hears none of them.
    container.Bind<IEnemyService, EnemyService>().Eager();
    // Lets a class ask for the concrete type, which adds getters such as CurrentGate and
    // GateGroups.
    container.Bind<EnemyService, EnemyService>();
}

}  // namespace game
