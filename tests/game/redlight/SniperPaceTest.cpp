/*
 * Measures how hard the snipers punish a late lift by running the game headless and reading the
 * trace it writes. Each run yields the share of the crowd lost, and the test compares shares
 * across lift moments and frame rates. The seed is fixed, so runs are asked to differ only in
 * those two, and they go in parallel, each with a temporary directory of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"
#include "tests/support/TempDir.h"

namespace {

// The shipped light warns for this long before "STOP!"; the bot's lift counts from the warning.
constexpr double kWarningSeconds = 2.0;

/// Share of the player's crowd the snipers took over the first stage: members killed between "STOP!"
/// and "GO!", of the members standing at "STOP!".
struct Penalty {
    int atStop = 0;
    int killed = 0;
    double Share() const { return atStop > 0 ? static_cast<double>(killed) / atStop : 0.0; }
};

Penalty PlayFirstStage(const std::string& lift, int fps) {
    test::TempDir dir;
    const test::RunResult run =
        test::RunGame("--headless --bot --bot-lift " + lift + " --fps " + std::to_string(fps) +
                      " --until stages:1 --seed 1 --trace " + (dir / "t.jsonl").string() + " --prefs " +
                      (dir / "p.sqlite3").string());
    EXPECT_EQ(run.code, 0) << run.out;
    Penalty penalty;
    // Gate and sniper rows carry the player's count, so this holds the latest one; 1 stands until
    // the first such row.
    int living = 1;
    bool red = false;
    std::ifstream in(dir / "t.jsonl");
    for (std::string text; std::getline(in, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        const std::string kind = line.value("kind", "");
        if ((kind == "gate" && line.value("crowd", "") == "player") ||
            (kind == "sniper" && line.value("crowd", "") == "player")) {
            if (kind == "sniper" && red)
                ++penalty.killed;
            living = line["living"].get<int>();
        } else if (kind == "event" && line["name"] == "OnTriggerRedLight") {
            red = true;
            // Adds up, as the kills do, so a stage with two red lights gives one share: crowds of
            // 20 and 10 with 5 killed in all make 5 / 30.
            penalty.atStop += living;
        } else if (kind == "event" && line["name"] == "OnEndRedLight") {
            red = false;
        }
    }
    return penalty;
}

// The bot counts from the warning, so 0.15 s after "STOP!" becomes 2.15.
std::string LiftAfterStop(double seconds) {
    return std::to_string(kWarningSeconds + seconds);
}

// One red light, played by a player who lets go at several moments after "STOP!", at three frame rates.
TEST(SniperPace, ThePenaltyGrowsWithLatenessFromStopAndIsTheSameAtEveryFrameRate) {
    struct Case {
        const char* name;
        std::string lift;
        double atMost;
        double atLeast;
    };
    // Must stay ordered from the earliest lift to the latest, because each share is compared with
    // the one before.
    const std::vector<Case> cases{{"a tenth and a half late", LiftAfterStop(0.15), 0.05, 0.0},
                                  {"half a second late", LiftAfterStop(0.5), 0.35, 0.0},
                                  {"never lifting", "never", 1.0, 0.9}};
    const int rates[] = {30, 60, 120};
    // All nine runs are started before the first get(), or they would play one after another.
    std::vector<std::vector<std::future<Penalty>>> runs(cases.size());
    for (std::size_t c = 0; c < cases.size(); ++c)
        for (const int fps : rates)
            runs[c].push_back(std::async(std::launch::async, PlayFirstStage, cases[c].lift, fps));
    // Below the lowest possible share, so the first case passes even at 0.
    double previous = -1.0;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Penalty> byRate;
        for (auto& run : runs[c])
            byRate.push_back(run.get());
        // Index 1 is 60 fps, the reference the other rates must match within 0.02.
        const double share = byRate[1].Share();
        ASSERT_GT(byRate[1].atStop, 0) << cases[c].name << ": the stage has no red light";
        EXPECT_LE(share, cases[c].atMost) << cases[c].name;
        EXPECT_GE(share, cases[c].atLeast) << cases[c].name;
        EXPECT_GE(share, previous) << cases[c].name << " costs less than an earlier lift";
        previous = share;
        for (std::size_t r = 0; r < byRate.size(); ++r)
            EXPECT_NEAR(byRate[r].Share(), share, 0.02) << cases[c].name << " at " << rates[r] << " fps";
    }
}

}  // namespace
