#pragma once

#include <filesystem>
#include <string>

#include "engine/data/DataResult.h"
#include "engine/data/RecordCatalog.h"

namespace game {

/// Writes an edited record as content JSON beside the store, so a tuned value can be copied into
/// content by hand. The file is named after the record's type alone ("MovementConfig.json").
class ScriptableInspectorExport {
public:
    /// The file `record` is written to: in `storeFile`'s folder, named from the type name. Empty, with
    /// the reason in `problem`, when there is no store file, the name is not a plain type name, or the
    /// folder lies inside `contentFolder`.
    static std::filesystem::path Target(const std::string& recordName, const std::filesystem::path& storeFile,
                                        const std::filesystem::path& contentFolder, std::string& problem);

    /// Writes the record to its Target; the result names the file written or the problem.
    static engine::DataResult Write(const engine::RecordCatalog::Entry& record,
                                    const std::filesystem::path& storeFile,
                                    const std::filesystem::path& contentFolder,
                                    std::filesystem::path& written);
};

}  // namespace game
