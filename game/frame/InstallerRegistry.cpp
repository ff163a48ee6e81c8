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
    const nlohmann::ordered_json* file = FileField(entry, "config", "record", error);
    if (file == nullptr)
        return nullptr;
    if (!Accept(installer->Load(contentDir + "/" + file->get<std::string>(), assets), error))
        return nullptr;
    return installer;
}

const nlohmann::ordered_json* InstallerRegistry::FileField(const nlohmann::ordered_json& entry,
                                                           const char* field, const char* what,
                                                           std::string& error) {
    if (!entry.contains(field) || !entry[field].is_string()) {
        error = std::string("field \"") + field + "\": expected the name of the " + what + "'s file";
        return nullptr;
    }
    return &entry[field];
}

bool InstallerRegistry::Accept(const engine::DataResult& read, std::string& error) {
    if (!read.ok) {
        error = read.error;
        return false;
    }
    if (!read.warning.empty())
        engine::log::Warning(read.warning);
    return true;
}

}  // namespace game
