#pragma once

#include "engine/di/Installer.h"
#include "game/redlight/SniperConfig.h"

namespace game {

/// Binds the authored SniperConfig and the one SniperService, created with the game scene.
class SniperInstaller : public engine::Installer {
public:
    SniperConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
