#pragma once

#include "engine/di/Installer.h"
#include "game/run/EnemyConfig.h"

namespace game {

/// Binds the authored EnemyConfig and the one EnemyService, created with the game scene.
class EnemyInstaller : public engine::Installer {
public:
    EnemyConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
