#pragma once

#include "engine/di/Installer.h"
#include "game/presentation/AnnouncementsConfig.h"

namespace game {

/// Binds the authored AnnouncementsConfig and the one AnnouncementsService, created with the game scene.
class AnnouncementsInstaller : public engine::Installer {
public:
    AnnouncementsConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
