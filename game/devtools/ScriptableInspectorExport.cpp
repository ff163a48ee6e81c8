/*
 * Decides where an edited record may be exported and writes it there as JSON. Target does the
 * checking and touches no file's contents; Write goes through it first, so a refused name or
 * folder never reaches the disk.
 */
#include "game/devtools/ScriptableInspectorExport.h"

#include <algorithm>
#include <system_error>

#include "engine/data/JsonFile.h"

namespace game {

namespace {

// Only ASCII letters, digits and underscores pass, so a name cannot carry a path: "../Movement"
// fails at its first dot.
bool IsPlainTypeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Both paths resolved as far as they exist, so "content/../content" and links are seen through.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::path a = std::filesystem::weakly_canonical(folder, ec);
    // A path that cannot be resolved counts as inside, so the export is refused rather than
    // risked.
    if (ec)
        return true;
    const std::filesystem::path b = std::filesystem::weakly_canonical(root, ec);
    if (ec)
        return true;
    // Compares whole path components, not characters: under root /a/content, /a/content/x matches
    // to the root's end and is inside, while /a/content2 differs at the last component and is
    // outside. The root itself counts as inside.
    auto [end, rootEnd] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    (void)end;
    return rootEnd == b.end();
}

}  // namespace

std::filesystem::path ScriptableInspectorExport::Target(const std::string& recordName,
                                                        const std::filesystem::path& storeFile,
                                                        const std::filesystem::path& contentFolder,
                                                        std::string& problem) {
    if (!IsPlainTypeName(recordName)) {
        problem = "\"" + recordName + "\" is not a plain type name, so no file is named after it";
        return {};
    }
    if (storeFile.empty()) {
        problem = "the store lives in memory, so there is no folder beside it to write to";
        return {};
    }
    // A bare file name such as "prefs.db" has an empty parent, which here means the current
    // directory.
    const std::filesystem::path folder = storeFile.parent_path().empty() ? "." : storeFile.parent_path();
    if (!contentFolder.empty() && IsInside(folder, contentFolder)) {
        problem = "the store's folder " + folder.generic_string() +
                  " lies inside content; exports are never written over content";
        return {};
    }
    return folder / (recordName + ".json");
}

engine::DataResult ScriptableInspectorExport::Write(const engine::RecordCatalog::Entry& record,
                                                    const std::filesystem::path& storeFile,
                                                    const std::filesystem::path& contentFolder,
                                                    std::filesystem::path& written) {
    std::string problem;
    const std::filesystem::path target = Target(record.name, storeFile, contentFolder, problem);
    // An empty path is Target's only sign of refusal; the reason is then in problem.
    if (target.empty())
        return engine::DataResult::Failure("Export of " + record.name + ": " + problem);
    engine::DataResult result = engine::WriteJsonFile(target, record.json());
    // On failure the caller's path keeps its earlier value.
    if (result.ok)
        written = target;
    return result;
}

}  // namespace game
