#pragma once

#include "engine/di/Installer.h"
#include "game/presentation/ZoomingConfig.h"

namespace game {

/// Binds the authored ZoomingConfig and the one ZoomingService, created with the game scene.
class ZoomingInstaller : public engine::Installer {
public:
    ZoomingConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
