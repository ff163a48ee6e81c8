#pragma once

#include "engine/di/Installer.h"
#include "game/ui/SettingsPagesConfig.h"

namespace game {

/// Binds the authored page addresses for the settings window; there is no service behind them.
class SettingsPagesInstaller : public engine::Installer {
public:
    SettingsPagesConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
