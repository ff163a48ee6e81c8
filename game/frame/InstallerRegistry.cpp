#include "game/frame/InstallerRegistry.h"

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
                                                           std::string& error) const {
    auto it = _factories.find(type);
    if (it == _factories.end()) {
        error = "unknown installer \"" + type + "\"";
        return nullptr;
    }
    return it->second(entry, contentDir, error);
}

}  // namespace game
