#pragma once

#include "engine/di/Installer.h"
#include "game/redlight/LightConfig.h"

namespace game {

/// Binds the authored LightConfig and the one LightService, created with the game scene.
class LightInstaller : public engine::Installer {
public:
    LightConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
