#include "game/redlight/SniperInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IEnemyService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/ISniperService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/redlight/SniperService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void SniperInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ISniperService, SniperService>().Eager();
    // The trace follows the kills.
    container.Bind<SniperService, SniperService>();
}

}  // namespace game
