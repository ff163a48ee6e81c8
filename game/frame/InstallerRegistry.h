#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/data/DataResult.h"
#include "engine/di/Binding.h"
#include "engine/di/Installer.h"

namespace game {

/// Makes the authored installers of the game scene by type name, each with its records read from
/// content and checked against the registered assets.
class InstallerRegistry {
public:
    /// Reads the installer's authored data from `entry` (relative files under `contentDir`) and checks
    /// the asset ids it names against `assets`. Returns null and sets `error` (naming the file, the
    /// field and the problem) when the data is unusable.
    using Factory = std::function<std::unique_ptr<engine::Installer>(
        const nlohmann::ordered_json& entry, const std::string& contentDir, const engine::AssetLookup& assets,
        std::string& error)>;

    /// An installer that does more than one binding line.
    void Register(const std::string& type, Factory factory) { _factories[type] = std::move(factory); }

    /// A binding line; its record, if it has one, is read from the file named by the entry's "config".
    template <class Record>
    void Bind(const std::string& type, engine::BindingOf<Record> line);

    /// One binding line of an installer that has several, its record read from the file named by the
    /// entry's field `field`.
    struct FieldLine {
        std::string field;
        std::function<std::unique_ptr<engine::BoundInstaller>(const std::string& type)> make;
    };
    template <class Record>
    static FieldLine Line(std::string field, engine::BindingOf<Record> line) {
        return {std::move(field), [line = std::move(line)](const std::string& type) {
                    return std::unique_ptr<engine::BoundInstaller>(line.MakeInstaller(type));
                }};
    }
    /// An installer of several binding lines, each with its own record field in the entry, installed in
    /// the order given.
    void BindGroup(const std::string& type, std::vector<FieldLine> lines);

    bool Has(const std::string& type) const { return _factories.count(type) != 0; }
    std::vector<std::string> Types() const;

    std::unique_ptr<engine::Installer> Make(const std::string& type, const nlohmann::ordered_json& entry,
                                            const std::string& contentDir, const engine::AssetLookup& assets,
                                            std::string& error) const;

    /// The installer of binding line `type` with its record at on-creation values (tests, tools); null
    /// when there is no such line or its record is of another type.
    template <class Record>
    std::unique_ptr<engine::RecordInstaller<Record>> MakeBound(const std::string& type) const;

    /// Every installer the game has.
    static InstallerRegistry Game();

    /// The file the entry names in `field`, or null after setting `error`; `what` is what the file holds.
    static const nlohmann::ordered_json* FileField(const nlohmann::ordered_json& entry, const char* field,
                                                   const char* what, std::string& error);
    /// How every read of an installer's data ends: false with its error handed back, or true with its
    /// warning logged.
    static bool Accept(const engine::DataResult& read, std::string& error);

private:
    using LineFactory = std::function<std::unique_ptr<engine::BoundInstaller>()>;

    static std::unique_ptr<engine::Installer> ReadLine(std::unique_ptr<engine::BoundInstaller> installer,
                                                       const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir,
                                                       const engine::AssetLookup& assets, std::string& error);

    std::map<std::string, Factory> _factories;
    std::map<std::string, LineFactory> _lines;
};

template <class Record>
void InstallerRegistry::Bind(const std::string& type, engine::BindingOf<Record> line) {
    LineFactory make = [line = std::move(line), type] { return line.MakeInstaller(type); };
    _lines[type] = make;
    _factories[type] = [make](const nlohmann::ordered_json& entry, const std::string& contentDir,
                              const engine::AssetLookup& assets, std::string& error) {
        return ReadLine(make(), entry, contentDir, assets, error);
    };
}

template <class Record>
std::unique_ptr<engine::RecordInstaller<Record>> InstallerRegistry::MakeBound(const std::string& type) const {
    auto it = _lines.find(type);
    if (it == _lines.end())
        return nullptr;
    std::unique_ptr<engine::BoundInstaller> installer = it->second();
    auto* typed = dynamic_cast<engine::RecordInstaller<Record>*>(installer.get());
    if (typed == nullptr)
        return nullptr;
    installer.release();
    return std::unique_ptr<engine::RecordInstaller<Record>>(typed);
}

}  // namespace game
