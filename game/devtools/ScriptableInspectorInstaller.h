#pragma once

#include "engine/di/Installer.h"
#include "game/devtools/ScriptableInspectorConfig.h"

namespace game {

/// Binds the record editor's authored list; the editor's components in the scene ask for it.
class ScriptableInspectorInstaller final : public engine::Installer {
public:
    ScriptableInspectorConfig config;

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
