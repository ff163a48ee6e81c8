#include "game/run/PlayerControlInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/IPlayerControlService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/run/PlayerControlService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void PlayerControlInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IPlayerControlService, PlayerControlService>().Eager();
}

}  // namespace game
