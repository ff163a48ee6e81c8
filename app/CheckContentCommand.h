#pragma once

#include <string>
#include <vector>

namespace app {

/// `crowdlight check-content [DIR]`: reads and checks every authored file of a content folder (the
/// shipped one by default) without starting the game, one line per problem naming the file, the field
/// and what is wrong. Returns the exit code: 0 when sound, 2 when anything is wrong.
int RunCheckContentCommand(const std::vector<std::string>& args);

}  // namespace app
