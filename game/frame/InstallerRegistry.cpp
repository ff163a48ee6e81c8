#include "game/frame/InstallerRegistry.h"

#include "engine/core/Log.h"

namespace game {

std::vector<std::string> InstallerRegistry::Types() const {
    std::vector<std::string> types;
    for (const auto& [type, factory] : _factories)
        types.push_back(type);
    return types;
}

std::unique_ptr<engine::Installer> InstallerRegistry::Make(const std::string& type,
                                                           const nlohmann::ordered_json& entry,
                                                           const std::string& contentDir,
                                                           const engine::AssetLookup& assets,
                                                           std::string& error) const {
    auto it = _factories.find(type);
    if (it == _factories.end()) {
        error = "unknown installer \"" + type + "\"";
        return nullptr;
    }
    return it->second(entry, contentDir, assets, error);
}

std::unique_ptr<engine::Installer> InstallerRegistry::ReadLine(
    std::unique_ptr<engine::BoundInstaller> installer, const nlohmann::ordered_json& entry,
    const std::string& contentDir, const engine::AssetLookup& assets, std::string& error) {
    if (!installer->HasRecord())
        return installer;
    if (!entry.contains("config") || !entry["config"].is_string()) {
        error = "field \"config\": expected the name of the record's file";
        return nullptr;
    }
    const engine::DataResult read =
        installer->Load(contentDir + "/" + entry["config"].get<std::string>(), assets);
    if (!read.ok) {
        error = read.error;
        return nullptr;
    }
    if (!read.warning.empty())
        engine::log::Warning(read.warning);
    return installer;
}

}  // namespace game
