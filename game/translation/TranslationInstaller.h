#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "game/translation/TranslationConfig.h"

namespace game {

/// Binds the authored TranslationConfig and the one TranslationService, created at its first request.
class TranslationInstaller : public engine::Installer {
public:
    TranslationConfig config;

    void InstallBindings(engine::Container& container) override;
    void ListRecords(engine::RecordCatalog& catalog) override;

    /// Reads the table named by `installer.config` under `contentDir` into it. A missing or broken table
    /// is refused here, so the game never starts with half its texts.
    static bool LoadTable(TranslationInstaller& installer, const std::string& contentDir, std::string& error);
};

}  // namespace game
