/*
 * Rebuilds per-level play counts from a list of logged events in a single pass. Events are matched
 * by the name constants that AnalyticsService sends, so writer and reader share one spelling. For
 * each level the pass remembers whether the latest event was a start or a result, and that alone
 * separates a win from a skip. The events must therefore arrive in the order they were logged.
 */
#include "game/publisher/AnalyticsFunnel.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "game/publisher/AnalyticsService.h"

namespace game {

double LevelFunnel::WinRate() const {
    // Skips stay out of the divisor: 3 completed, 1 failed and 2 skipped give 3 / 4 = 0.75.
    const int ended = completed + failed;
    return ended > 0 ? static_cast<double>(completed) / ended : 0.0;
}

std::vector<LevelFunnel> ComputeFunnel(const std::vector<LoggedEvent>& events, int& unreadable) {
    enum class Last { None, Started, Ended };
    std::map<int, LevelFunnel> levels;
    // A level seen for the first time reads as None, so a completion without a start counts as
    // skipped. Started, completed, completed gives one completed and one skipped.
    std::map<int, Last> last;
    unreadable = 0;
    for (const LoggedEvent& event : events) {
        const bool started = event.name == AnalyticsService::_missionStartedEventName;
        const bool completed = event.name == AnalyticsService::_missionFinishedEventName;
        const bool failed = event.name == AnalyticsService::_missionFailedEventName;
        if (!started && !completed && !failed)
            continue;
        // A row of a store another program may have written: too deep is unreadable, not a crash.
        const nlohmann::json params = engine::JsonShapeProblem(event.params)
                                          ? nlohmann::json()
                                          : nlohmann::json::parse(event.params, nullptr, false);
        // The null value of the shape check and the discarded value of a failed parse both fail
        // is_object(), so one test counts every unreadable row.
        if (!params.is_object() || !params.contains("userLevel") ||
            !params["userLevel"].is_number_integer()) {
            ++unreadable;
            continue;
        }
        const int level = params["userLevel"].get<int>();
        LevelFunnel& funnel = levels[level];
        funnel.level = level;
        if (started) {
            ++funnel.started;
            last[level] = Last::Started;
        } else if (failed) {
            ++funnel.failed;
            last[level] = Last::Ended;
        } else {
            // A skip reports the level completed without a start since its last result.
            (last[level] == Last::Started ? funnel.completed : funnel.skipped) += 1;
            last[level] = Last::Ended;
        }
    }
    std::vector<LevelFunnel> result;
    // std::map iterates by ascending key, which gives the promised level order without a sort.
    for (const auto& [level, funnel] : levels)
        result.push_back(funnel);
    return result;
}

}  // namespace game
