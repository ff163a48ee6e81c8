/*
 * Runs the game binary as a separate process and judges it by its exit code, its printed output
 * and the trace it writes. Each test gets its own scratch directory, and the store, trace and
 * input files it names on the command line live there. Tests that start several processes pass
 * them the same store file, so what one process saves must be on disk for the next. Trace checks
 * read the file back as one JSON value per line and look for events by kind and name.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

using test::RunGame;
using test::RunResult;

class HeadlessRunner : public ::testing::Test {
protected:
    // The process id and test name keep test processes running side by side out of each other's
    // files. The directory is cleared first because a killed run skips TearDown and a later
    // process can get the same id.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("crowdlight-headless-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A missing file gives an empty list, so callers must check that they found something. A
    // malformed line makes the parse throw, which fails the test.
    std::vector<nlohmann::json> ReadTrace(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::string P(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

TEST_F(HeadlessRunner, FirstStageEventIsTheSpawnOfStageZeroOnTheFirstFrameAfterComposition) {
    RunResult r =
        RunGame("--headless --autostart --frames 600 --trace " + P("t.jsonl") + " --prefs " + P("p.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    auto trace = ReadTrace(dir / "t.jsonl");
    // Stays null unless a stage event is found, which the assertion after the loop relies on.
    nlohmann::json first;
    // Light and crowd events may be raised inside the spawn; the first stage event is what counts.
    for (const auto& line : trace)
        if (line["kind"] == "event" && line["name"].get<std::string>().rfind("OnStage", 0) == 0) {
            first = line;
            break;
        }
    ASSERT_FALSE(first.is_null());
    EXPECT_EQ(first["name"], "OnStageSpawned");
    EXPECT_EQ(first["args"][0], 0);
    EXPECT_EQ(first["args"][1], "Stage01");
    // The start-up scene hands over to the game scene, which loads and composes on one frame; the first
    // stage spawns on the next.
    long long coreLoaded = -1;
    // There is no break, so the last load of the scene counts. If it loaded on frame 30, the spawn
    // must be on frame 31.
    for (const auto& line : trace)
        if (line["kind"] == "scene" && line["name"] == "Core" && line["loaded"] == true)
            coreLoaded = line["frame"].get<long long>();
    ASSERT_GT(coreLoaded, 0);
    EXPECT_EQ(first["frame"], coreLoaded + 1);
    bool started = false;
    for (const auto& line : trace)
        started |= line["kind"] == "event" && line["name"] == "OnStageStarted";
    EXPECT_TRUE(started);
}

TEST_F(HeadlessRunner, AStoredStageNumberSetFromTheCommandLineIsSpawnedNext) {
    ASSERT_EQ(RunGame("prefs set CurrentStage 7 --prefs " + P("p.db")).code, 0);
    RunResult get = RunGame("prefs get CurrentStage --prefs " + P("p.db"));
    EXPECT_EQ(get.code, 0);
    // The match is exact: the bare value and one newline, with no label or log text.
    EXPECT_EQ(get.out, "7\n");
    // Past the start-up scene's short wait for the remote flags.
    RunResult r = RunGame("--headless --frames 40 --trace " + P("t.jsonl") + " --prefs " + P("p.db"));
    ASSERT_EQ(r.code, 0) << r.out;
    auto trace = ReadTrace(dir / "t.jsonl");
    ASSERT_FALSE(trace.empty());
    bool found = false;
    // Stage numbers count from zero and scene names from one, so stored 7 must give "Stage08".
    // Only the first spawn is checked.
    for (const auto& line : trace)
        if (line["kind"] == "event" && line["name"] == "OnStageSpawned") {
            EXPECT_EQ(line["args"][0], 7);
            EXPECT_EQ(line["args"][1], "Stage08");
            found = true;
            break;
        }
    EXPECT_TRUE(found);
}

TEST_F(HeadlessRunner, PrefsCommandListsDeletesAndKeepsStrings) {
    ASSERT_EQ(RunGame("prefs set LANG de-de --prefs " + P("p.db")).code, 0);
    ASSERT_EQ(RunGame("prefs set Gold_Amount 120 --prefs " + P("p.db")).code, 0);
    RunResult list = RunGame("prefs list --prefs " + P("p.db"));
    EXPECT_NE(list.out.find("LANG = \"de-de\""), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("Gold_Amount = 120"), std::string::npos) << list.out;
    ASSERT_EQ(RunGame("prefs delete LANG --prefs " + P("p.db")).code, 0);
    // A missing key gives exit code 1, while an unknown subcommand gives 2.
    EXPECT_EQ(RunGame("prefs get LANG --prefs " + P("p.db")).code, 1);
    EXPECT_EQ(RunGame("prefs frobnicate --prefs " + P("p.db")).code, 2);
}

TEST_F(HeadlessRunner, BadInputGivesOneErrorLineAndExitCodeTwo) {
    {
        // The inner scope closes the file, flushing the cut-off JSON to disk before the game is
        // started.
        std::ofstream bad(dir / "bad.json");
        bad << "{\"events\": [ {\"frame\": \"soon\"} ";
    }
    fs::create_directories(dir / "content");
    {
        std::ofstream core(dir / "content" / "core.json");
        core << "{\"installers\": [{\"type\": \"NoSuchInstaller\"}]}";
    }
    // The real content with one record breaking a documented limit.
    fs::copy(CROWDLIGHT_CONTENT_DIR, dir / "spoiled", fs::copy_options::recursive);
    {
        // Opening the copied file for writing empties it, so this one field is its whole content.
        std::ofstream sniper(dir / "spoiled" / "redlight" / "sniper.json");
        sniper << "{\"bulletsPerSniper\": 0}";
    }
    const std::vector<std::string> cases = {
        "--headless --frobnicate",
        "--headless --frames many",
        "--headless --fps 0",
        "--headless --fps sixty",
        "--headless --input " + P("missing.json"),
        "--headless --input " + P("bad.json"),
        "--headless --content " + P("content"),
        "--headless --content " + P("nowhere"),
        "--headless --content " + P("spoiled"),
    };
    // The checks in the loop are non-fatal, so one failing case does not hide the rest.
    for (const auto& args : cases) {
        RunResult r = RunGame(args + " --prefs " + P("p.db"));
        EXPECT_EQ(r.code, 2) << args << "\n" << r.out;
        int errorLines = 0;
        std::istringstream lines(r.out);
        // Blank lines add nothing; a second message or a usage text would push the count past one.
        for (std::string line; std::getline(lines, line);)
            errorLines += !line.empty();
        EXPECT_EQ(errorLines, 1) << args << "\n" << r.out;
    }
}

TEST_F(HeadlessRunner, HelpDescribesTheOptions) {
    RunResult r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* option :
         {"--headless", "--seed", "--frames", "--until", "--input", "--prefs", "--trace"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
