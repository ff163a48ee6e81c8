/*
 * Hands the installer's config to the container as a ready-made instance.
 */
#include "game/ui/SettingsPagesInstaller.h"

#include "engine/di/Container.h"

namespace game {

void SettingsPagesInstaller::InstallBindings(engine::Container& container) {
    container.BindInstance(config);
}

}  // namespace game
