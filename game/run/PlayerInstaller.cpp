#include "game/run/PlayerInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/PlayerService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void PlayerInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IPlayerService, PlayerService>().Eager();
}

}  // namespace game
