/*
 * Works out where the prefs file belongs from the environment and opens a SQLite store on a given
 * path.
 */
#include "engine/prefs/OpenPrefs.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefs.h"

namespace engine {

namespace {

// An empty variable counts as unset; both give an empty path.
std::filesystem::path EnvPath(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DefaultPrefsPath() {
    std::filesystem::path base = EnvPath("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid by its own rules and would follow the working directory.
    if (base.empty() || base.is_relative()) {
        // With HOME=/home/u the result is /home/u/.local/share/crowdlight/prefs.sqlite3. Without
        // HOME the path is relative, so it depends on where the program is started.
        const std::filesystem::path home = EnvPath("HOME");
        if (home.empty()) {
            log::Warning("HOME is not set; keeping prefs under the working directory");
            base = std::filesystem::path(".local") / "share";
        } else {
            base = home / ".local" / "share";
        }
    }
    return base / "crowdlight" / "prefs.sqlite3";
}

std::unique_ptr<Prefs> OpenPrefs(const std::filesystem::path& path) {
    return std::make_unique<SqlitePrefs>(path);
}

}  // namespace engine
