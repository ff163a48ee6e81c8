#pragma once

#include "engine/di/Installer.h"
#include "game/run/ClashingConfig.h"

namespace game {

/// Binds the authored ClashingConfig and the one ClashingService, created with the game scene.
class ClashingInstaller : public engine::Installer {
public:
    ClashingConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
