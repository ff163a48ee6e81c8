/*
 * Runs the game headless with its bot playing, then judges the run by the trace it wrote. Each
 * test starts from an empty directory that holds both the trace and the preferences store, so
 * tutorial progress begins fresh. One test times the first step by frame number, the other gathers
 * which steps and milestones appeared over six stages.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

class TutorialBotRun : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directory. Removing it first clears what an earlier process with the same id may
        // have left.
        dir = fs::temp_directory_path() / ("crowdlight-tutorial-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Reads one JSON value per line. A malformed line makes parse throw, which fails the test; a
    // file that cannot be opened gives an empty list, which the callers' expectations then reject.
    std::vector<nlohmann::json> Trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "t.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::string Args(const std::string& until) const {
        return "--headless --bot --until " + until + " --seed 1 --trace " + (dir / "t.jsonl").string() +
               " --prefs " + (dir / "p.sqlite3").string();
    }

    fs::path dir;
};

TEST_F(TutorialBotRun, OnAFreshStoreTheFirstStagesStepShowsAndPausesUntilTheBotTapsItsButton) {
    const test::RunResult r = test::RunGame(Args("stages:1"));
    ASSERT_EQ(r.code, 0) << r.out;
    // -1 stands for "not seen". An end that never came would make endedAt - shownAt negative, so
    // the lower bound below fails.
    long long shownAt = -1, endedAt = -1, finishedAt = -1, startedAt = -1;
    for (const auto& line : Trace()) {
        if (line["kind"] == "tutorial" && line["id"] == "hold-to-run")
            (line["step"] == "shown" ? shownAt : endedAt) = line["frame"].get<long long>();
        // Only the first start counts, since the tutorial step is compared with the stage that
        // opened the run.
        if (line["kind"] == "event" && line["name"] == "OnStageStarted" && startedAt < 0)
            startedAt = line["frame"];
        if (line["kind"] == "event" && line["name"] == "OnStageFinished")
            finishedAt = line["frame"];
    }
    ASSERT_GE(startedAt, 0);
    EXPECT_EQ(shownAt, startedAt) << "the first step of the first stage shows as it starts";
    // The bot reads for a second of real time while the game clock stands still, then taps.
    EXPECT_GE(endedAt - shownAt, 60);
    EXPECT_LT(endedAt - shownAt, 120);
    EXPECT_GT(finishedAt, endedAt) << "and the stage plays on to its end";
}

TEST_F(TutorialBotRun, SixStagesPassEveryAuthoredStepAndMilestone) {
    const test::RunResult r = test::RunGame(Args("stages:6"));
    ASSERT_EQ(r.code, 0) << r.out;
    std::set<std::string> shown, ended, announced;
    for (const auto& line : Trace()) {
        // A step value other than "shown" counts as an ending. The sets drop order and repeats, so
        // the comparison tells which ids appeared, not how often.
        if (line["kind"] == "tutorial")
            (line["step"] == "shown" ? shown : ended).insert(line["id"].get<std::string>());
        if (line["kind"] == "feature")
            announced.insert(line["name"].get<std::string>());
    }
    const std::set<std::string> steps = {"hold-to-run", "let-go-before-red", "gates-that-grow",
                                         "gates-that-shrink"};
    EXPECT_EQ(shown, steps);
    EXPECT_EQ(ended, steps) << "every step shown was ended, so the game was never left paused";
    EXPECT_EQ(announced, (std::set<std::string>{"New world: the desert", "New world: the snow",
                                                "The shop is open", "A harder light"}));
}

}  // namespace
