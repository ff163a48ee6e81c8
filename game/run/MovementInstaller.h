#pragma once

#include "engine/di/Installer.h"
#include "game/run/MovementConfig.h"

namespace game {

/// Binds the authored MovementConfig and the one MovementService, created with the game scene.
class MovementInstaller : public engine::Installer {
public:
    MovementConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
