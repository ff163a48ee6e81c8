#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/Prefs.h"

namespace engine {

/// `$XDG_DATA_HOME/crowdlight/prefs.sqlite3`, or under `~/.local/share` when that is unset or not an
/// absolute path. Nothing is created until the store is opened.
std::filesystem::path DefaultPrefsPath();

/// The store on the file at `path`, creating its directories; see SqlitePrefs for a bad file.
std::unique_ptr<Prefs> OpenPrefs(const std::filesystem::path& path);

}  // namespace engine
