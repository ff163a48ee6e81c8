#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/DataResult.h"

namespace engine {

/// Authored records and scripts are small; a larger "record" is a mistake (or a device), not content.
inline constexpr std::uintmax_t kMaxRecordFileBytes = 4u * 1024u * 1024u;

/// Parses JSON text (comments allowed) keeping key order, refusing text past the limits of
/// JsonLimits.h before the parser sees it. Errors begin with `name`.
DataResult ParseJsonText(std::string_view text, const std::string& name, nlohmann::ordered_json& out);

/// Parses a JSON file as ParseJsonText does. Only a regular file of at most `kMaxRecordFileBytes` is
/// read. A missing file or malformed text gives an error naming the file and, for bad text, the line
/// and column.
DataResult ReadJsonFile(const std::filesystem::path& path, nlohmann::ordered_json& out);

/// Writes `json` indented by four spaces, through a temporary file so a crash never leaves half.
DataResult WriteJsonFile(const std::filesystem::path& path, const nlohmann::ordered_json& json);

}  // namespace engine
