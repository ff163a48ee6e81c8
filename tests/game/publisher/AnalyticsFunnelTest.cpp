/*
 * Feeds a hand-written event log to the funnel computation and checks the counts for each level.
 * Events are read in order, because a completion means a win or a skip depending on what came
 * before it.
 */
#include <gtest/gtest.h>

#include "game/publisher/AnalyticsFunnel.h"

namespace {

// Builds parameters in the shape the game logs, with the same number as level and mission.
game::LoggedEvent E(const char* name, int level) {
    return {name, R"({"userLevel":)" + std::to_string(level) + R"(,"missionType":"Levels","missionID":)" +
                      std::to_string(level) + "}"};
}

TEST(AnalyticsFunnel, CountsStartsResultsAndSkipsPerLevelWithTheWinRateOfEndedPlays) {
    const std::vector<game::LoggedEvent> events = {
        E("missionStarted", 1),
        E("missionCompleted", 1),  // a win
        E("missionStarted", 2),
        E("missionFailed", 2),  // a loss
        E("missionStarted", 2),
        E("missionFailed", 2),
        E("missionCompleted", 2),              // a second loss, then skip
        {"rvLocation", R"({"userLevel":3})"},  // not a mission event
        E("missionStarted", 3),                // still playing
        {"missionStarted", "not json"},
    };
    int unreadable = 0;
    const auto funnel = game::ComputeFunnel(events, unreadable);
    EXPECT_EQ(unreadable, 1);
    ASSERT_EQ(funnel.size(), 3u);
    EXPECT_EQ(funnel[0].level, 1);
    EXPECT_EQ(funnel[0].completed, 1);
    EXPECT_DOUBLE_EQ(funnel[0].WinRate(), 1.0);
    EXPECT_EQ(funnel[1].started, 2);
    EXPECT_EQ(funnel[1].failed, 2);
    EXPECT_EQ(funnel[1].completed, 0);
    // Both starts had already ended in losses, so the completion counts as a skip and leaves the
    // win rate at 0 of 2.
    EXPECT_EQ(funnel[1].skipped, 1);
    EXPECT_DOUBLE_EQ(funnel[1].WinRate(), 0.0);
    EXPECT_EQ(funnel[2].started, 1);
    EXPECT_DOUBLE_EQ(funnel[2].WinRate(), 0.0) << "no ended play yet";
}

}  // namespace
