#pragma once

#include <string>
#include <vector>

namespace app {

/// `crowdlight prefs get|set|delete|list [KEY] [VALUE] [--prefs PATH]`: reads and writes a store file.
/// `get` and `list` only read; `set` and `delete` fail when the change did not reach the file. Returns
/// the process exit code: 0 done, 1 not found, not readable or not stored, 2 a usage error.
int RunPrefsCommand(const std::vector<std::string>& args);

}  // namespace app
