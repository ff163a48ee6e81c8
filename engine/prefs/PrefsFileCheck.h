#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// Why the file at `path` must not be opened as the game's store, or nothing when it may: a missing
/// or empty file, or a database that holds nothing but a store's `prefs` table. Anything else (a
/// folder, a device, another program's database) belongs to someone else and is never written. A file
/// that is not a database at all is left to the store, which treats it as a damaged store. A database
/// another program holds locked is waited for up to `busyTimeoutMs`.
std::optional<std::string> PrefsFileProblem(const std::filesystem::path& path, int busyTimeoutMs = 2000);

}  // namespace engine
