#pragma once

#include "engine/di/Installer.h"
#include "game/presentation/EnvironmentConfig.h"

namespace game {

/// Binds the authored EnvironmentConfig and the one EnvironmentService, created with the game scene.
class EnvironmentInstaller : public engine::Installer {
public:
    EnvironmentConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
