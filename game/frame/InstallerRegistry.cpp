/*
 * Turns an installer's type name and its content entry into a ready installer, or into null with
 * one line of error text. Make finds the factory stored under the name and runs it: BindGroup
 * stores a closure that loads several lines, while a lone binding line ends in ReadLine. Both take
 * the record's file name from FileField and pass the outcome of the load to Accept, so their
 * failures read alike. Registering a name again replaces its factory, and a name has to be
 * registered before Make can find it.
 */
#include "game/frame/InstallerRegistry.h"

#include "engine/core/ContentPath.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Several binding lines under one installer name, bound in order.
class GroupInstaller final : public engine::Installer {
public:
    GroupInstaller(std::string name, std::vector<std::unique_ptr<engine::Installer>> lines)
        : _name(std::move(name)), _lines(std::move(lines)) {}

    void InstallBindings(engine::Container& container) override {
        for (auto& line : _lines)
            line->InstallBindings(container);
    }
    // Each line's record is the group's to show in the record editor, as a lone installer's would be.
    void ListRecords(engine::RecordCatalog& catalog) override {
        for (auto& line : _lines)
            line->ListRecords(catalog);
    }
    std::string Name() const override { return _name; }

private:
    std::string _name;
    std::vector<std::unique_ptr<engine::Installer>> _lines;
};

}  // namespace

void InstallerRegistry::BindGroup(const std::string& type, std::vector<FieldLine> lines) {
    // The closure outlives this call, so it holds its own copy of `type` and takes over `lines`.
    // Each run makes new installers from them, which lets one group be made more than once.
    _factories[type] = [type, lines = std::move(lines)](
                           const nlohmann::ordered_json& entry, const std::string& contentDir,
                           const engine::AssetLookup& assets,
                           std::string& error) -> std::unique_ptr<engine::Installer> {
        std::vector<std::unique_ptr<engine::Installer>> made;
        for (const FieldLine& line : lines) {
            std::unique_ptr<engine::BoundInstaller> installer = line.make(type);
            // HasRecord is not asked here as it is in ReadLine: every line of a group must name
            // its file. One bad field or record fails the whole group, and the installers already
            // in `made` are destroyed with it.
            const nlohmann::ordered_json* file = FileField(entry, line.field.c_str(), "record", error);
            if (file == nullptr)
                return nullptr;
            if (!Accept(installer->Load(contentDir + "/" + file->get<std::string>(), assets), error))
                return nullptr;
            made.push_back(std::move(installer));
        }
        return std::make_unique<GroupInstaller>(type, std::move(made));
    };
}

std::vector<std::string> InstallerRegistry::Types() const {
    std::vector<std::string> types;
    // The map is ordered by key, so the names come out sorted, not in the order they were
    // registered.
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
    // A line without a record is complete as made, so its entry needs no "config" and one that is
    // there is not looked at.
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
    // The presence test has to come first, because operator[] on a const JSON object must not be
    // given a missing key. With `field` "file" and `what` "installer" the text is: field "file":
    // expected the name of the installer's file.
    if (!entry.contains(field) || !entry[field].is_string()) {
        error = std::string("field \"") + field + "\": expected the name of the " + what + "'s file";
        return nullptr;
    }
    if (const auto problem = engine::ContentPathProblem(entry[field].get<std::string>())) {
        error = std::string("field \"") + field + "\": " + *problem;
        return nullptr;
    }
    // Points into `entry`, so the result is good only while the caller's entry lives unchanged.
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
