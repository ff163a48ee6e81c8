#pragma once

#include <string>

namespace engine {

/// Whether a file the game writes (a trace, a screenshot) may be opened at `path`: a new or regular
/// file, a device, or a pipe that something reads. A pipe without a reader would block the game at
/// the open for good; `problem` says so.
bool IsWritableOutput(const std::string& path, std::string& problem);

}  // namespace engine
