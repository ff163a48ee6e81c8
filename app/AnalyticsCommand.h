#pragma once

#include <string>
#include <vector>

namespace app {

/// `crowdlight analytics [--prefs PATH]`: the per-level funnel (started, completed, failed, skipped,
/// win rate) of the events logged beside that store. Only reads. Returns 0 done, 1 no readable events
/// store, 2 a usage error.
int RunAnalyticsCommand(const std::vector<std::string>& args);

}  // namespace app
