#include "game/presentation/AnimationInstaller.h"

#include "engine/di/Container.h"
#include "game/frame/interfaces/IAnimationService.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IClashingService.h"
#include "game/frame/interfaces/IPlayerLoop.h"
#include "game/frame/interfaces/IStagesService.h"
#include "game/presentation/AnimationService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void AnimationInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<IAnimationService, AnimationService>().Eager();
}

}  // namespace game
