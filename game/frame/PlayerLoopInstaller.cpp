/*
 * Binds the tick dispatcher to its interface and marks it eager, using no authored data.
 */
#include "game/frame/PlayerLoopInstaller.h"

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "game/frame/PlayerLoop.h"

namespace game {

void PlayerLoopInstaller::InstallBindings(engine::Container& container) {
    container.Bind<IPlayerLoop, PlayerLoop>().Eager();
}

}  // namespace game
