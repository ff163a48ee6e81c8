#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

/// The largest file the game reads by default: records, tables, scripts and shaders are a few
/// kilobytes; clips, fonts and pictures stay well under this.
inline constexpr std::uintmax_t kMaxReadFileBytes = 32u * 1024u * 1024u;

/// Checks that `path` is a regular file (after links) of at most `maxBytes`. A folder, a pipe, a
/// device or a socket is refused before anything opens it — opening a pipe blocks, a device never
/// ends. On refusal `error` says why, in words for one log line (without the path).
bool CheckReadableFile(const std::filesystem::path& path, std::string& error,
                       std::uintmax_t maxBytes = kMaxReadFileBytes);

/// Reads the whole of a file that passes `CheckReadableFile` into `out`; stops reading past
/// `maxBytes` in case the file grew after the check.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error,
                   std::uintmax_t maxBytes = kMaxReadFileBytes);

}  // namespace engine
