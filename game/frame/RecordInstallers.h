#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/AssetCheck.h"
#include "engine/di/Installer.h"

namespace game {

// The installers that read their records their own way rather than by one binding line. Each takes its
// core.json entry, fails with one line in `error`, and is registered by name in the binding table.

/// The installer is itself the record (the stage sets), read whole from the entry's "file".
std::unique_ptr<engine::Installer> MakeStagesInstaller(const nlohmann::ordered_json& entry,
                                                       const std::string& contentDir,
                                                       const engine::AssetLookup& assets, std::string& error);
/// The record from the entry's "config" file, then the translation table it names.
std::unique_ptr<engine::Installer> MakeTranslationInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& assets,
                                                            std::string& error);
/// The catalogue from the entry's "config" file, checked; lists that disagree are allowed but warned of.
std::unique_ptr<engine::Installer> MakeUnlockablesInstaller(const nlohmann::ordered_json& entry,
                                                            const std::string& contentDir,
                                                            const engine::AssetLookup& assets,
                                                            std::string& error);
#if CROWDLIGHT_DEVTOOLS
/// The editor's list from the entry's "config"; Export learns from it where content lives.
std::unique_ptr<engine::Installer> MakeScriptableInspectorInstaller(const nlohmann::ordered_json& entry,
                                                                    const std::string& contentDir,
                                                                    const engine::AssetLookup& assets,
                                                                    std::string& error);
#endif

}  // namespace game
