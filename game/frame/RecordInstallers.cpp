/*
 * Builds the installers that need more than one plain record read. Each function gets its file
 * name from InstallerRegistry::FileField, reads into a newly made installer, and passes the result
 * to InstallerRegistry::Accept before going on. What differs is the extra work: stages and
 * unlockables are checked against asset ids and limits before Accept, translation loads a table
 * after it, and the inspector is told the content folder. A failure at any step returns null, and
 * the half-filled installer is destroyed on the way out.
 */
#include "game/frame/RecordInstallers.h"

#include <algorithm>

#include "engine/data/JsonFile.h"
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

namespace {

/// A gate whose type or value is left out would be read as the record's default (add 2), which no
/// author means: every gate of the stage sets names both.
engine::DataResult GatesSayWhatTheyDo(const std::string& path) {
    // The file is parsed again as raw JSON because the filled record cannot tell a field that was
    // left out from one written with the default value.
    nlohmann::ordered_json json;
    if (const engine::DataResult read = engine::ReadJsonFile(path, json); !read.ok)
        return read;
    // Gives null when the key is absent or does not hold an array, and the loops below then run
    // zero times. This check reports only gates that lack a field, not lists that are missing or
    // misshapen.
    const auto listAt = [](const nlohmann::ordered_json& object, const char* key) {
        return object.is_object() && object.contains(key) && object[key].is_array() ? &object[key] : nullptr;
    };
    const auto* sets = listAt(json, "stagesSets");
    for (std::size_t s = 0; sets && s < sets->size(); ++s) {
        const auto* stages = listAt((*sets)[s], "stages");
        for (std::size_t n = 0; stages && n < stages->size(); ++n) {
            const auto* gates = listAt((*stages)[n], "gates");
            // Stops at the first gap, with indexes counted from zero. If the first gate of the
            // second stage in the first set has no value, the error names
            // stagesSets[0].stages[1].gates[0].value. A gate lacking both fields is reported for
            // its type, which is tested first.
            for (std::size_t g = 0; gates && g < gates->size(); ++g)
                for (const char* field : {"type", "value"})
                    if ((*gates)[g].is_object() && !(*gates)[g].contains(field))
                        return engine::DataResult::Failure(
                            path + ": field \"stagesSets[" + std::to_string(s) + "].stages[" +
                            std::to_string(n) + "].gates[" + std::to_string(g) + "]." + field +
                            "\": is missing; every gate names its type and its value");
        }
    }
    return engine::DataResult::Success();
}

}  // namespace

// Three passes over one file: the typed read, the raw look at the gates, then the asset and limit
// checks. Each runs only if the one before it succeeded, so the error is about the first problem
// met.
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
    if (read.ok)
        read = GatesSayWhatTheyDo(path);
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
    // The record must be read before this call, since it is the record that names the table.
    if (!TranslationInstaller::LoadTable(*installer, contentDir, error))
        return nullptr;
    // A language a first start can pick must have its column, or its players would read English.
    const auto& columns = installer->config.GetSupportedLanguages();
    const auto& expected = installer->config.expectedLanguages;
    // Only the first language without a column is reported. With expected codes "en" and "de" and
    // a lone "en" column, i = 1 fails and the error names expectedLanguages[1].code. An empty list
    // of expected languages passes.
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (std::find(columns.begin(), columns.end(), expected[i].code) == columns.end()) {
            error = contentDir + "/" + file->get<std::string>() + ": field \"expectedLanguages[" +
                    std::to_string(i) + "].code\": \"" + expected[i].code + "\" has no column in " +
                    installer->config.translationCSV;
            return nullptr;
        }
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
    // Not const, because the checks below may replace it with their failure or add to its warning
    // before Accept sees it.
    engine::DataResult read = engine::ReadRecordFile(path, installer->config);
    if (read.ok) {
        const engine::DataResult checked =
            engine::CheckRecord(installer->config, path, UnlockablesInstaller::NamedAssets(), assets,
                                UnlockablesInstaller::Limits());
        // A failed check replaces the result and the installer is refused. Disagreements are asked
        // for only once the check has passed, and they only extend the warning: an earlier warning
        // "a" becomes "a; path: disagreements", and with none before it the text starts at the
        // path.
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
// Exists only when CROWDLIGHT_DEVTOOLS is non-zero, so code that names this function needs the
// same guard or it will not build.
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
    // Set after the read, so the folder actually in use replaces whatever the record held in this
    // field.
    installer->config.contentFolder = contentDir;
    return installer;
}
#endif

}  // namespace game
