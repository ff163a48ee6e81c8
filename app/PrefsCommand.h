#pragma once

#include <string>
#include <vector>

namespace app {

/// `crowdlight prefs get|set|delete|list [KEY] [VALUE] [--prefs PATH]`: reads and writes a store file.
/// Returns the process exit code (2 for a usage error).
int RunPrefsCommand(const std::vector<std::string>& args);

}  // namespace app
