#pragma once

#include <string>
#include <vector>

namespace game {

/// One level's line of the funnel read from the logged events.
struct LevelFunnel {
    int level = 0;
    int started = 0;
    int completed = 0;
    int failed = 0;
    /// A "missionCompleted" that no "missionStarted" of the level preceded: the level was skipped.
    int skipped = 0;

    /// Wins of the plays that ended (skips are not plays); 0 when none ended.
    double WinRate() const;
};

/// One logged event: its name and its parameters as JSON text.
struct LoggedEvent {
    std::string name;
    std::string params;
};

/// The per-level funnel of the mission events, in level order. Events whose parameters do not read as
/// an object with a whole-number "userLevel" are counted in `unreadable` and left out.
std::vector<LevelFunnel> ComputeFunnel(const std::vector<LoggedEvent>& events, int& unreadable);

}  // namespace game
