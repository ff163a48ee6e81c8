#include "game/run/CharacterInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/interfaces/ICharacterService.h"
#include "game/frame/interfaces/IMovementService.h"
#include "game/run/CharacterService.h"

// The container names every Construct parameter, so each type must be complete here.
namespace game {

void CharacterInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
    container.Bind<ICharacterService, CharacterService>().Eager();
}

}  // namespace game
