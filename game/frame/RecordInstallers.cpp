#include "game/frame/RecordInstallers.h"

#include "engine/data/RecordChecks.h"
#include "engine/data/RecordJson.h"
#include "game/frame/InstallerRegistry.h"
#include "game/progression/UnlockablesInstaller.h"
#include "game/stages/StagesInstaller.h"
#include "game/translation/TranslationInstaller.h"
#if CROWDLIGHT_DEVTOOLS
#include "game/devtools/ScriptableInspectorInstaller.h"
#endif

namespace game {

std::unique_ptr<engine::Installer> MakeStagesInstaller(const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir,
                                                       const engine::AssetLookup& assets,
                                                       std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "file", "installer", error);
    if (file == nullptr)
        return nullptr;
    const std::string path = contentDir + "/" + file->get<std::string>();
    auto installer = std::make_unique<StagesInstaller>();
    engine::DataResult read = engine::ReadRecordFile(path, *installer);
    if (read.ok) {
        const engine::DataResult checked = engine::CheckRecord(
            *installer, path, StagesInstaller::NamedAssets(), assets, StagesInstaller::Limits());
        if (!checked.ok)
            read = checked;
    }
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    return installer;
}

std::unique_ptr<engine::Installer> MakeTranslationInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& /*assets*/,
                                                            std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    auto installer = std::make_unique<TranslationInstaller>();
    const engine::DataResult read =
        engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config);
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    if (!TranslationInstaller::LoadTable(*installer, contentDir, error))
        return nullptr;
    return installer;
}

std::unique_ptr<engine::Installer> MakeUnlockablesInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& assets,
                                                            std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    const std::string path = contentDir + "/" + file->get<std::string>();
    auto installer = std::make_unique<UnlockablesInstaller>();
    engine::DataResult read = engine::ReadRecordFile(path, installer->config);
    if (read.ok) {
        const engine::DataResult checked =
            engine::CheckRecord(installer->config, path, UnlockablesInstaller::NamedAssets(), assets,
                                UnlockablesInstaller::Limits());
        if (!checked.ok)
            read = checked;
        else if (const std::string disagreements = UnlockablesInstaller::Disagreements(installer->config);
                 !disagreements.empty())
            read.warning += (read.warning.empty() ? "" : "; ") + path + ": " + disagreements;
    }
    if (!InstallerRegistry::Accept(read, error))
        return nullptr;
    return installer;
}
#if CROWDLIGHT_DEVTOOLS
std::unique_ptr<engine::Installer> MakeScriptableInspectorInstaller(const nlohmann::ordered_json& entry,
                                                                    const std::string& contentDir,
                                                                    const engine::AssetLookup& /*assets*/,
                                                                    std::string& error) {
    const nlohmann::ordered_json* file = InstallerRegistry::FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    auto installer = std::make_unique<ScriptableInspectorInstaller>();
    if (!InstallerRegistry::Accept(
            engine::ReadRecordFile(contentDir + "/" + file->get<std::string>(), installer->config), error))
        return nullptr;
    installer->config.contentFolder = contentDir;
    return installer;
}
#endif

}  // namespace game
