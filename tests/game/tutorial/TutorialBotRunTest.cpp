/*
 * Runs the game headless with its bot through `test::RunGame`, then reads back the trace it wrote
 * and checks the frames at which tutorial steps showed and ended. `SetUp` gives a test an empty
 * directory, `Args` points the run's trace and preferences into it, and `Trace` parses the result,
 * so a run has to finish before `Trace` is called. The second half splits a trace by stage start
 * with `Plays` and compares a step's frame with the warning, gate and clash frames of the same
 * start, for three ways of lifting the finger.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

class TutorialBotRun : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart. An id can come round again, so
        // whatever lies at the path is removed first; a leftover store would not be a fresh one.
        dir = fs::temp_directory_path() / ("crowdlight-tutorial-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // A parameterised test's name holds a slash, as in `.../Holding`, which adds a level to
        // the path, so the parents have to be created too.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Expects one JSON object a line; a line that does not parse throws and fails the test. A file
    // that cannot be opened reads as no lines at all.
    std::vector<nlohmann::json> Trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "t.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // Both paths stay the same within a test, so a value written with `prefs set` beforehand
    // reaches the run through the same store.
    std::string Args(const std::string& until) const {
        return "--headless --bot --until " + until + " --seed 1 --trace " + (dir / "t.jsonl").string() +
               " --prefs " + (dir / "p.sqlite3").string();
    }

    fs::path dir;
};

TEST_F(TutorialBotRun, OnAFreshStoreTheFirstStagesStepShowsAndPausesUntilTheBotTapsItsButton) {
    const test::RunResult r = test::RunGame(Args("stages:1"));
    ASSERT_EQ(r.code, 0) << r.out;
    // -1 means not seen. An end that never came makes `endedAt - shownAt` negative, so the lower
    // bound below fails for it too.
    long long shownAt = -1, endedAt = -1, finishedAt = -1, startedAt = -1;
    for (const auto& line : Trace()) {
        // Any line of this step other than `shown` counts as its end.
        if (line["kind"] == "tutorial" && line["id"] == "hold-to-run")
            (line["step"] == "shown" ? shownAt : endedAt) = line["frame"].get<long long>();
        // Keeps the first start, while `finishedAt` below keeps the last finish.
        if (line["kind"] == "event" && line["name"] == "OnStageStarted" && startedAt < 0)
            startedAt = line["frame"];
        if (line["kind"] == "event" && line["name"] == "OnStageFinished")
            finishedAt = line["frame"];
    }
    // Without this, a start and a step both missing would compare equal at -1.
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
    // Sets drop repeats, so a step shown twice counts once; neither order nor count is checked
    // here.
    std::set<std::string> shown, ended, announced;
    for (const auto& line : Trace()) {
        if (line["kind"] == "tutorial")
            (line["step"] == "shown" ? shown : ended).insert(line["id"].get<std::string>());
        if (line["kind"] == "feature")
            announced.insert(line["name"].get<std::string>());
    }
    const std::set<std::string> steps = {"hold-to-run", "let-go-before-red", "gates-that-grow",
                                         "gates-that-shrink"};
    EXPECT_EQ(shown, steps);
    EXPECT_EQ(ended, steps) << "every step shown was ended, so the game was never left paused";
    EXPECT_EQ(announced, (std::set<std::string>{"FEATURE_DESERT", "FEATURE_SNOW", "FEATURE_SHOP"}));
}

}  // namespace

namespace {

/// What one start of a stage brought, in frames of the trace.
struct StagePlay {
    int stage = -1;
    long long started = -1;
    long long firstWarning = -1;
    std::vector<long long> gates;  // the player's gates passed, in order
    // A later clash in the same play overwrites an earlier one; -1 means the crowds did not meet.
    long long clash = -1;
    // Step id and frame, in trace order.
    std::vector<std::pair<std::string, long long>> shown;
};

// Opens an entry at each stage start and files the lines after it there, so a stage started twice
// gives two entries. Start 0, gate, start 1, gate yields two entries of one gate each; lines
// before the first start are dropped.
std::vector<StagePlay> Plays(const std::vector<nlohmann::json>& trace) {
    std::vector<StagePlay> plays;
    for (const auto& line : trace) {
        const long long frame = line["frame"].get<long long>();
        if (line["kind"] == "event" && line["name"] == "OnStageStarted") {
            StagePlay play;
            play.stage = line["args"][0].get<int>();
            play.started = frame;
            plays.push_back(std::move(play));
            continue;
        }
        if (plays.empty())
            continue;
        // Taken afresh for each line, because a `push_back` may move the entries.
        StagePlay& play = plays.back();
        if (line["kind"] == "event" && line["name"] == "OnStartBlinking" && play.firstWarning < 0)
            play.firstWarning = frame;
        // A gate line that names no crowd counts as the player's.
        if (line["kind"] == "gate" && line.value("crowd", "player") == "player")
            play.gates.push_back(frame);
        if (line["kind"] == "clash")
            play.clash = frame;
        if (line["kind"] == "tutorial" && line["step"] == "shown")
            play.shown.emplace_back(line["id"].get<std::string>(), frame);
    }
    return plays;
}

// `name` becomes the test's suffix and `lift` goes to `--bot-lift` as text.
struct LiftCase {
    const char* name;
    const char* lift;
};

class TutorialOnTime : public TutorialBotRun, public testing::WithParamInterface<LiftCase> {};

TEST_P(TutorialOnTime, EveryStepOfTheFirstTwoStagesShowsAtTheMomentItTeaches) {
    // Each stage from its own start, so a player who loses the first still plays the second.
    std::vector<StagePlay> plays;
    for (const int stage : {0, 1}) {
        ASSERT_EQ(test::RunGame("prefs set CurrentStage " + std::to_string(stage) + " --prefs " +
                                (dir / "p.sqlite3").string())
                      .code,
                  0);
        const test::RunResult r =
            test::RunGame(Args("stages:1") + " --bot-lift " + GetParam().lift + " --stage-frames 20000");
        ASSERT_EQ(r.code, 0) << r.out;
        for (StagePlay& play : Plays(Trace()))
            plays.push_back(std::move(play));
    }
    // The checks in the loop cover just the steps that showed; a step that stayed away is caught
    // by comparing this set at the end.
    std::set<std::string> seen;
    for (const StagePlay& play : plays) {
        for (const auto& [id, frame] : play.shown) {
            seen.insert(id);
            SCOPED_TRACE("stage " + std::to_string(play.stage) + ", step " + id);
            // A play without a clash has no frame to compare with.
            if (play.clash >= 0) {
                EXPECT_LT(frame, play.clash) << "no step shows once the crowds clash";
            }
            if (id == "hold-to-run") {
                EXPECT_EQ(frame, play.started);
            } else if (id == "let-go-before-red") {
                EXPECT_EQ(frame, play.firstWarning)
                    << "as the light first warns, whenever the crowd gets there";
            } else if (id == "gates-that-grow") {
                // Stops before `gates[0]` is read from an empty list.
                ASSERT_FALSE(play.gates.empty());
                EXPECT_GT(frame, play.started);
                EXPECT_LT(frame, play.gates[0]) << "before the crowd reaches the first row";
            } else if (id == "gates-that-shrink") {
                ASSERT_GE(play.gates.size(), 2u);
                // The second row holds the stage's first − gate.
                EXPECT_GT(frame, play.gates[0]);
                EXPECT_LT(frame, play.gates[1]) << "before the crowd reaches the second row";
            } else {
                ADD_FAILURE() << "a step the first two stages do not author";
            }
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"hold-to-run", "let-go-before-red", "gates-that-grow",
                                           "gates-that-shrink"}));
}

// GoogleTest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Players, TutorialOnTime,
                         testing::Values(LiftCase{"Holding", "never"}, LiftCase{"LiftingEarly", "0"},
                                         LiftCase{"LiftingLate", "1.9"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
