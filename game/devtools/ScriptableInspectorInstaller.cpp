/*
 * Hands the authored config to the container, from which the list and the window receive it in
 * Construct.
 */
#include "game/devtools/ScriptableInspectorInstaller.h"

#include "engine/di/Container.h"

namespace game {

void ScriptableInspectorInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
}

}  // namespace game
