/*
 * Runs the headless game with its bot through test::RunGame and checks the JSON-lines trace it
 * writes for the sounds and vibrations that belong to what happened in the run. The trace and the
 * prefs store both lie in a folder made for the one test, so a setting stored by one command is
 * read by the next run of that test and by no other test. The checks then relate lines of
 * different kinds, either by their totals over the run or by the frame number they share.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

// The headless game with its bot, as an author checks it: the trace tells what was heard and felt.
class SoundTrace : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test's name
        // keeps the tests of one process apart. A folder left over under the same name is removed
        // first, so no old trace or store is read.
        dir = fs::temp_directory_path() / ("crowdlight-sound-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string P(const char* name) const { return (dir / name).string(); }

    std::vector<nlohmann::json> Run(const std::string& args) {
        // The store is always p.db in the test's folder, so values written there with "prefs set"
        // before this call hold for the run.
        const test::RunResult r = test::RunGame(args + " --trace " + P("t.jsonl") + " --prefs " + P("p.db"));
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning a
        // vector cannot do.
        EXPECT_EQ(r.code, 0) << r.out;
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "t.jsonl");
        // A line that is not JSON throws, which GoogleTest reports as a failure. A trace that
        // cannot be opened gives an empty vector, so callers also check that they counted
        // something.
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dir;
};

TEST_F(SoundTrace, EveryStageSwitchesTheThemeTwiceAndSoundsAndRequestsOneResult) {
    const auto trace = Run("--headless --bot --until stages:2 --seed 1");
    std::vector<std::string> themes;
    int results = 0;
    int resultSounds = 0;
    int resultVibrations = 0;
    for (const auto& line : trace) {
        if (line["kind"] == "event" && line["name"] == "OnStageFinished")
            ++results;
        if (line["kind"] == "sound" && line["source"] == "music")
            themes.push_back(line["clip"]);
        if (line["kind"] == "sound" && line["source"] == "sfx" &&
            (line["clip"] == "stage-success" || line["clip"] == "stage-failure"))
            ++resultSounds;
        if (line["kind"] == "haptics" && (line["pattern"] == "Success" || line["pattern"] == "Failure")) {
            ++resultVibrations;
            // No rumble device headless, so a fresh install has vibration off.
            EXPECT_EQ(line["outcome"], "SwitchedOff");
        }
    }
    // The totals below are only meaningful for exactly two finished stages, so a different number
    // ends the test here.
    ASSERT_EQ(results, 2);
    // The menu theme starts the run and each stage adds a switch to gameplay and one back: 1 + 2 *
    // 2 = 5 entries. A repeated or skipped switch changes the list.
    EXPECT_EQ(themes, (std::vector<std::string>{"theme-main-menu", "theme-gameplay", "theme-main-menu",
                                                "theme-gameplay", "theme-main-menu"}));
    EXPECT_EQ(resultSounds, 2);
    EXPECT_EQ(resultVibrations, 2);
}

TEST_F(SoundTrace, SwitchesStoredOffStayOffAtTheNextStart) {
    for (const char* key : {"MusicEnabled", "SfxEnabled"})
        ASSERT_EQ(test::RunGame(std::string("prefs set ") + key + " 0 --prefs " + P("p.db")).code, 0);
    ASSERT_EQ(test::RunGame("prefs set HapticsEnabled 1 --prefs " + P("p.db")).code, 0);
    int sounds = 0;
    int vibrations = 0;
    for (const auto& line : Run("--headless --bot --until stages:1 --seed 1")) {
        if (line["kind"] == "sound") {
            ++sounds;
            EXPECT_TRUE(line["muted"].get<bool>()) << line.dump();
        }
        if (line["kind"] == "haptics") {
            ++vibrations;
            // A small moment that comes right after another is thinned out; a forced one never is.
            if (line["force"].get<bool>())
                EXPECT_EQ(line["outcome"], "Played") << line.dump();
            else
                EXPECT_TRUE(line["outcome"] == "Played" || line["outcome"] == "TooSoon") << line.dump();
        }
    }
    // Muted sounds are still written to the trace, and these minimums keep the loop from passing
    // on an empty one. One stage gives 1 + 2 * 1 = 3 theme switches alone.
    EXPECT_GE(sounds, 3);
    EXPECT_GE(vibrations, 1);
}

TEST_F(SoundTrace, EveryMomentOfTheRunSoundsOnTheFrameItHappens) {
    const auto trace = Run("--headless --bot --until stages:2 --seed 1");
    // The frame of every effect heard, by clip.
    std::map<std::string, std::set<int>> heard;
    for (const auto& line : trace)
        if (line["kind"] == "sound" && line["source"] == "sfx")
            heard[line["clip"].get<std::string>()].insert(line["frame"].get<int>());
    // operator[] adds an empty set for a clip that was not heard, so the answer is then false;
    // that insertion is also why the map is not const.
    auto at = [&](const std::string& clip, int frame) { return heard[clip].contains(frame); };
    int gates = 0, stops = 0, blinks = 0;
    for (const auto& line : trace) {
        // Reading a const JSON object with operator[] needs the key to be there, so each trace
        // line must carry a kind and a frame. The crowd may be absent, and value() then takes the
        // gate as the player's.
        const int frame = line["frame"].get<int>();
        // The rival's gates are written too; only the player's crowd is heard through them.
        if (line["kind"] == "gate" && line.value("crowd", "player") == "player") {
            ++gates;
            EXPECT_TRUE(at("gate-grow", frame) || at("gate-shrink", frame)) << line.dump();
        }
        if (line["kind"] == "event" && line["name"] == "OnTriggerRedLight") {
            ++stops;
            EXPECT_TRUE(at("stop-horn", frame)) << line.dump();
        }
        if (line["kind"] == "event" && line["name"] == "OnStartBlinking") {
            ++blinks;
            EXPECT_TRUE(at("countdown-tick", frame)) << line.dump();
        }
    }
    // Without a gate and a red light in the run, the frame checks above would have passed without
    // testing anything.
    ASSERT_GT(gates, 0);
    ASSERT_GT(stops, 0);
    // Three digits per warning, a "GO!" per red light that ran its course, and one end per clash.
    EXPECT_EQ(heard["countdown-tick"].size(), 3u * static_cast<std::size_t>(blinks));
    EXPECT_EQ(heard["go-call"].size(), static_cast<std::size_t>(stops));
    // One for each of the two stages. The sets hold frames, so two sounds of one clip on the same
    // frame would count once.
    EXPECT_EQ(heard["clash-end"].size(), 2u);
    EXPECT_FALSE(heard["clash-meet"].empty());
}

}  // namespace
