#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/di/Installer.h"

namespace game {

/// Makes the authored installers of the game scene by type name, each with its records read from content.
class InstallerRegistry {
public:
    /// Reads the installer's authored data from `entry` (relative files under `contentDir`). Returns null
    /// and sets `error` (naming the file and field) when the data is unusable.
    using Factory = std::function<std::unique_ptr<engine::Installer>(
        const nlohmann::ordered_json& entry, const std::string& contentDir, std::string& error)>;

    void Register(const std::string& type, Factory factory) { _factories[type] = std::move(factory); }
    bool Has(const std::string& type) const { return _factories.count(type) != 0; }
    std::vector<std::string> Types() const;

    std::unique_ptr<engine::Installer> Make(const std::string& type, const nlohmann::ordered_json& entry,
                                            const std::string& contentDir, std::string& error) const;

    /// Every installer the game has.
    static InstallerRegistry Game();

private:
    std::map<std::string, Factory> _factories;
};

}  // namespace game
