#include "game/presentation/EnvironmentInstaller.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICameraService.h"
#include "game/frame/interfaces/IEnvironmentService.h"
#include "game/frame/interfaces/ILightService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/presentation/EnvironmentService.h"
#include "game/shared/StageConfig.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void EnvironmentInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IEnvironmentService, EnvironmentService>().Eager();
}

}  // namespace game
