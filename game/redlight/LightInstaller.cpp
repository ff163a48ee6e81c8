#include "game/redlight/LightInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/render/Assets.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/redlight/LightService.h"
#include "game/redlight/SniperConfig.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void LightInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ILightService, LightService>().Eager();
    // The trace and the bot read the light's own counters as well.
    container.Bind<LightService, LightService>();
}

}  // namespace game
