#include "game/run/GateInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/render/Assets.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IGateService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IPlayerService.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/run/GateService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void GateInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IGateService, GateService>().Eager();
}

}  // namespace game
