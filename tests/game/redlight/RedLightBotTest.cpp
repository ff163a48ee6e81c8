#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

/// The first red light of the first stage as the trace tells it.
struct FirstRedLight {
    bool warned = false;
    bool stopped = false;
    /// The player's members the snipers killed from "STOP!" until "GO!" or the stage's end.
    int killed = 0;
    /// The player's crowd just before the first of those kills.
    int before = 0;
};

FirstRedLight Read(const fs::path& trace) {
    FirstRedLight red;
    bool over = false;
    std::ifstream in(trace);
    for (std::string text; std::getline(in, text) && !over;) {
        const auto line = nlohmann::json::parse(text);
        const std::string kind = line.value("kind", "");
        const std::string name = line.value("name", "");
        if (kind == "event" && name == "OnStartBlinking")
            red.warned = true;
        else if (kind == "event" && name == "OnTriggerRedLight")
            red.stopped = true;
        else if (kind == "event" && red.stopped && (name == "OnEndRedLight" || name == "OnStageFinished"))
            over = true;
        else if (kind == "sniper" && line.value("crowd", "") == "player") {
            if (red.killed == 0)
                red.before = line.value("living", 0) + 1;
            ++red.killed;
        }
    }
    return red;
}

class RedLightBot : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowdlight-redlight-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The first stage, played by the bot lifting as told, up to its result.
    FirstRedLight Play(const std::string& lift) {
        const fs::path trace = dir / ("lift-" + lift + ".jsonl");
        const fs::path prefs = dir / ("lift-" + lift + ".sqlite3");
        const test::RunResult run =
            test::RunGame("--headless --bot --bot-lift " + lift + " --until finished --seed 1 --trace " +
                          trace.string() + " --prefs " + prefs.string());
        EXPECT_EQ(run.code, 0) << run.out;
        return Read(trace);
    }

    fs::path dir;
};

TEST_F(RedLightBot, APlayerWhoLiftsAtAnyMomentOfTheWarningLosesNobody) {
    // The warning lasts two seconds from the row that set it off until "STOP!".
    for (const char* lift : {"0", "0.4", "0.8", "1.1", "1.5", "1.95"}) {
        SCOPED_TRACE(testing::Message() << "lifting " << lift << " s into the warning");
        const FirstRedLight red = Play(lift);
        ASSERT_TRUE(red.stopped);
        EXPECT_EQ(red.killed, 0);
    }
}

TEST_F(RedLightBot, APlayerWhoNeverLiftsLosesMostOfTheCrowdAtTheFirstRedLight) {
    const FirstRedLight red = Play("never");
    ASSERT_TRUE(red.warned);
    ASSERT_TRUE(red.stopped);
    ASSERT_GT(red.before, 0);
    EXPECT_GT(red.killed * 2, red.before) << red.killed << " of " << red.before;
}

}  // namespace
