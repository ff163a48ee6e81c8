#pragma once

#include <string>
#include <vector>

#include "engine/data/AssetCheck.h"
#include "engine/data/FieldLimits.h"
#include "engine/di/Installer.h"
#include "game/progression/UnlockablesConfig.h"

namespace game {

/// Binds the catalogue, its lookups built, and the unlockables service, made when composition ends.
class UnlockablesInstaller final : public engine::Installer {
public:
    UnlockablesConfig config;

    void InstallBindings(engine::Container& container) override;
    std::string Name() const override { return "UnlockablesInstaller"; }

    /// The tile template the catalogue names.
    static std::vector<engine::AssetCheck> NamedAssets();
    /// Ids unique in the catalogue and free of the ";" that separates stored ids; prices not negative.
    static engine::FieldLimits<UnlockablesConfig> Limits();
    /// What the two lists disagree on, one sentence per item, or empty. Allowed, but rarely meant.
    static std::string Disagreements(const UnlockablesConfig& config);
};

}  // namespace game
