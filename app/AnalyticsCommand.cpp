/*
 * Prints a per-level funnel from the event store that sits beside a preferences file. The path
 * comes from --prefs or the default, the store's rows are reduced to name and parameters, and the
 * funnel computed from them is printed as a table on standard output. Errors go to standard error.
 */
#include "app/AnalyticsCommand.h"

#include <cstdio>
#include <iostream>

#include "engine/prefs/OpenPrefs.h"
#include "game/publisher/AnalyticsFunnel.h"
#include "publisherkit/MoxEventStore.h"

namespace app {

int RunAnalyticsCommand(const std::vector<std::string>& args) {
    std::string prefs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The option counts only with a non-empty value after it; a bare --prefs falls through to
        // the usage error. Given twice, the last path wins.
        if (args[i] == "--prefs" && i + 1 < args.size() && !args[i + 1].empty()) {
            prefs = args[++i];
        } else {
            std::cerr << "crowdlight analytics: unexpected \"" << args[i]
                      << "\" (usage: crowdlight analytics [--prefs PATH])\n";
            return 2;
        }
    }
    const std::filesystem::path store = publisherkit::MoxEventStore::PathBeside(
        prefs.empty() ? engine::DefaultPrefsPath() : std::filesystem::path(prefs));
    std::string error;
    const auto rows = publisherkit::MoxEventStore::ReadAll(store, error);
    // Only an absent result is a failure; an empty list goes on and reports 0 events.
    if (!rows) {
        std::cerr << "crowdlight analytics: " << error << "\n";
        return 1;
    }
    std::vector<game::LoggedEvent> events;
    events.reserve(rows->size());
    for (const auto& row : *rows)
        events.push_back({row.name, row.params});
    int unreadable = 0;
    const auto funnel = game::ComputeFunnel(events, unreadable);
    std::printf("%zu event(s) in %s\n", rows->size(), store.generic_string().c_str());
    std::printf("%6s %8s %10s %7s %8s %9s\n", "level", "started", "completed", "failed", "skipped",
                "win rate");
    for (const auto& level : funnel)
        std::printf("%6d %8d %10d %7d %8d %8.0f%%\n", level.level, level.started, level.completed,
                    level.failed, level.skipped, level.WinRate() * 100.0);
    if (unreadable > 0)
        std::printf("%d mission event(s) without a readable level were left out\n", unreadable);
    return 0;
}

}  // namespace app
