#pragma once

#include <optional>
#include <string>

namespace engine {

/// Why a file name an authored record gives cannot be a file of the content folder, or nothing: it
/// must be relative and never climb out ("..").
std::optional<std::string> ContentPathProblem(const std::string& name);

}  // namespace engine
