#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/RunGame.h"

namespace {

namespace fs = std::filesystem;

class PublisherRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. Clearing the directory first
        // removes what an aborted run with the same id may have left.
        dir = fs::temp_directory_path() / ("crowdlight-publisher-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<nlohmann::json> Trace() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir / "t.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The kind is tested first, so the text field is read from log lines alone; looking up a
    // missing key in a const JSON object is not allowed.
    static int CountLogs(const std::vector<nlohmann::json>& trace, const std::string& text) {
        int n = 0;
        for (const auto& line : trace)
            n += line["kind"] == "log" && line["text"].get<std::string>().find(text) != std::string::npos;
        return n;
    }
    static int CountEvents(const std::vector<nlohmann::json>& trace, const std::string& name) {
        int n = 0;
        for (const auto& line : trace)
            n += line["kind"] == "event" && line["name"] == name;
        return n;
    }
    // Starts with a space so that it can be appended directly to other arguments.
    std::string Run(const std::string& args) const {
        return " --trace " + (dir / "t.jsonl").string() + " --prefs " + (dir / "p.db").string() + " " + args;
    }

    fs::path dir;
};

TEST_F(PublisherRun, ABotRunOfFiveStagesLeavesAFunnelThatMatchesItsResults) {
    const std::string remote = std::string(CROWDLIGHT_TEST_DATA_DIR) + "/remote_values_hint_off.json";
    const test::RunResult run =
        test::RunGame("--headless --bot --until stages:5 --seed 1 --remote-config " + remote + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();

    // The start-up scene waits for the remote flags, hands over to the game scene and leaves.
    std::vector<std::string> scenes;
    for (const auto& line : trace)
        if (line["kind"] == "scene" && scenes.size() < 3)
            scenes.push_back(line["name"].get<std::string>() + (line["loaded"] == true ? "+" : "-"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Startup+", "Core+", "Startup-"}));
    EXPECT_EQ(CountLogs(trace, "RemoteConfig: OnRemoteConfigReady - True"), 1);
    EXPECT_EQ(CountLogs(trace, "Returning remote bool value : HoldToRunHint , False"), 1);
    EXPECT_EQ(CountLogs(trace, "Returning remote bool value : RewardedGold , True"), 1);
    EXPECT_EQ(CountLogs(trace, "Can't parse firebase value yes for key VersionLabel"), 1);
    long long coreAt = -1;
    for (const auto& line : trace)
        if (line["kind"] == "scene" && line["name"] == "Core")
            coreAt = line["frame"].get<long long>();
    EXPECT_NEAR(static_cast<double>(coreAt), 150.0, 2.0) << "the fetch completed at 2.5 s";
    bool banner = false;
    for (const auto& line : trace)
        banner |= line["kind"] == "banner";
    EXPECT_TRUE(banner);

    // One interstitial request per finished stage: the kit's pacing shows the third and the fifth and
    // declines the others, which the game logs and goes on.
    EXPECT_EQ(CountEvents(trace, "OnStageFinished"), 5);
    EXPECT_EQ(CountEvents(trace, "OnInterstitialImpression"), 2);
    EXPECT_EQ(CountLogs(trace, "Could not show AD of location: Inter_StageFinished"), 3);
    // The run ends on the fifth result, before its interstitial has come on screen.
    EXPECT_EQ(CountEvents(trace, "OnInterstitialCompleted"), 1);
    // The result is seen first: the advert comes on screen about 1.5 s after its stage finished.
    long long finishedAt = -1;
    int measured = 0;
    for (const auto& line : trace) {
        if (line["kind"] == "event" && line["name"] == "OnStageFinished")
            finishedAt = line["frame"].get<long long>();
        if (line["kind"] == "log" &&
            line["text"].get<std::string>().find("showing an interstitial") != std::string::npos) {
            ++measured;
            EXPECT_NEAR(static_cast<double>(line["frame"].get<long long>() - finishedAt), 90.0, 2.0);
        }
    }
    EXPECT_EQ(measured, 1);

    std::map<int, std::pair<int, int>> results;  // level -> won, lost
    for (const auto& line : trace)
        if (line["kind"] == "event" && line["name"] == "OnStageFinished") {
            auto& r = results[line["args"][0].get<int>() + 1];
            (line["args"][1] == true ? r.first : r.second) += 1;
        }
    const test::RunResult funnel = test::RunGame("analytics --prefs " + (dir / "p.db").string());
    ASSERT_EQ(funnel.code, 0) << funnel.out;
    std::istringstream out(funnel.out);
    std::string line;
    std::getline(out, line);
    EXPECT_NE(line.find("event(s)"), std::string::npos) << line;
    std::getline(out, line);
    EXPECT_NE(line.find("win rate"), std::string::npos) << line;
    std::map<int, std::pair<int, int>> printed;
    for (int level, started, completed, failed, skipped;
         out >> level >> started >> completed >> failed >> skipped;) {
        std::string rate;
        out >> rate;
        printed[level] = {completed, failed};
        EXPECT_EQ(started, completed + failed) << "every stage the bot started ended, level " << level;
        EXPECT_EQ(skipped, 0);
        const int wantRate =
            completed + failed > 0 ? (100 * completed + (completed + failed) / 2) / (completed + failed) : 0;
        EXPECT_EQ(rate, std::to_string(wantRate) + "%") << "level " << level;
    }
    EXPECT_EQ(printed, results) << funnel.out;
}

TEST_F(PublisherRun, AMissingRemoteFileIsOneErrorAndTheGameStartsOnItsAuthoredFlags) {
    // The directory was just created, so the file can't exist. The failure is known at once, and
    // 30 frames are enough for the first stage to spawn.
    const test::RunResult run =
        test::RunGame("--headless --frames 30 --remote-config " + (dir / "absent.json").string() + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();
    int errors = 0;
    for (const auto& line : trace)
        errors += line["kind"] == "log" && line["level"] == "error";
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(CountLogs(trace, "the fetch fails and the game starts on its authored flags"), 1);
    EXPECT_EQ(CountLogs(trace, "RemoteConfig: OnRemoteConfigReady - False"), 1);
    EXPECT_EQ(CountEvents(trace, "OnStageSpawned"), 1);
}

TEST_F(PublisherRun, AFetchThatNeverCompletesHoldsTheGameUntilTheTimeOutAtAboutFourSeconds) {
    // The time-out at four seconds falls on frame 240, so 300 frames leave a second for the core
    // scene to load and spawn its stage.
    const test::RunResult run = test::RunGame("--headless --frames 300 --remote-config none" + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();
    EXPECT_EQ(CountLogs(trace, "RemoteConfig: OnRemoteConfigTimeout"), 1);
    for (const auto& line : trace)
        if (line["kind"] == "scene" && line["name"] == "Core") {
            EXPECT_NEAR(line["frame"].get<double>(), 240.0, 2.0);
        }
    EXPECT_EQ(CountEvents(trace, "OnStageSpawned"), 1);
}

TEST_F(PublisherRun, WithAdvertsOffEachFinishedStageLogsItsFailedInterstitialAndPlayGoesOn) {
    const test::RunResult run =
        test::RunGame("--headless --bot --until stages:2 --seed 1 --ads off" + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();
    EXPECT_EQ(CountLogs(trace, "Could not show AD of location: Inter_StageFinished"), 2);
    EXPECT_EQ(CountEvents(trace, "OnInterstitialImpression"), 0);
    // The run stops at the second result, before a third stage spawns. The second spawn shows that
    // the failed advert after the first stage held nothing up.
    EXPECT_EQ(CountEvents(trace, "OnStageSpawned"), 2);
}

TEST_F(PublisherRun, TheFunnelOfAStoreThatWasNeverWrittenSaysSo) {
    // No game has run in this directory, so there is no store; the command must report that and
    // exit with 1 instead of printing an empty funnel.
    const test::RunResult funnel = test::RunGame("analytics --prefs " + (dir / "p.db").string());
    EXPECT_EQ(funnel.code, 1);
    EXPECT_NE(funnel.out.find("no events store"), std::string::npos) << funnel.out;
}

// The back key pressed while the advert after a lost stage is on screen opens the quit prompt under it;
// closing the advert and then the prompt must leave the game running, so the replayed stage can be run.
TEST_F(PublisherRun, TheBackKeyUnderTheAdvertAfterAStageLeavesTheNextStageRunnable) {
    {
        // Window pixels from the bottom-left of a 540x960 screen: start, run through the red light, the
        // back key under the advert, close the advert, the back key again, continue, start, run.
        std::ofstream script(dir / "input.json");
        script << R"({"screen": [540, 960], "events": [
            {"frame": 70, "pointer": "down", "x": 270, "y": 270}, {"frame": 71, "pointer": "up"},
            {"frame": 100, "pointer": "down", "x": 270, "y": 500}, {"frame": 640, "pointer": "up"},
            {"frame": 700, "key": "Escape"},
            {"frame": 820, "pointer": "down", "x": 270, "y": 330}, {"frame": 821, "pointer": "up"},
            {"frame": 900, "key": "Escape"},
            {"frame": 1000, "pointer": "down", "x": 270, "y": 300}, {"frame": 1001, "pointer": "up"},
            {"frame": 1200, "pointer": "down", "x": 270, "y": 270}, {"frame": 1201, "pointer": "up"},
            {"frame": 1240, "pointer": "down", "x": 270, "y": 500}, {"frame": 1700, "pointer": "up"}]})";
    }
    {
        // The advert comes after this very result and at once, as it did before adverts were paced.
        std::ofstream remote(dir / "remote.json");
        remote << R"({"fetchDelaySeconds": 0.2, "fetchSucceeds": true, "values": {
            "InterstitialFirstRequest": "1", "InterstitialSpacing": "1", "InterstitialDelaySeconds": "0"}})";
    }
    ASSERT_EQ(test::RunGame("prefs set CurrentStage 6 --prefs " + (dir / "p.db").string()).code, 0);
    const test::RunResult run =
        test::RunGame("--headless --frames 1800 --input " + (dir / "input.json").string() +
                      " --remote-config " + (dir / "remote.json").string() + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();

    std::vector<std::pair<std::string, long long>> flow;
    for (const auto& line : trace) {
        const std::string name = line.value("name", "");
        if (line["kind"] == "event" &&
            (name == "OnStageStarted" || name == "OnStageFinished" || name == "OnInterstitialImpression" ||
             name == "OnInterstitialCompleted" || name == "OnStageSpawned"))
            flow.emplace_back(name, line["frame"].get<long long>());
    }
    // What the replayed run then meets (another red light, another result) is not this test's business.
    std::vector<std::string> names;
    for (const auto& [name, frame] : flow)
        if (names.size() < 7)
            names.push_back(name);
    ASSERT_EQ(names, (std::vector<std::string>{"OnStageSpawned", "OnStageStarted", "OnInterstitialImpression",
                                               "OnStageFinished", "OnInterstitialCompleted", "OnStageSpawned",
                                               "OnStageStarted"}))
        << "the script must lose the stage, close the advert, continue and start again";
    ASSERT_LT(flow[6].second, 1240) << "the replay is started before the finger goes down";

    double zAtPress = -1.0, zLast = -1.0;
    for (const auto& line : trace) {
        if (line["kind"] != "crowds" || !line.contains("player"))
            continue;
        const long long frame = line["frame"].get<long long>();
        const double z = line["player"]["z"].get<double>();
        if (frame <= 1240)
            zAtPress = z;
        if (frame <= 1700)
            zLast = z;
    }
    EXPECT_EQ(zAtPress, 0.0) << "the replay waits at the start of the track";
    EXPECT_GT(zLast, 10.0) << "the crowd must run while the finger is held, not stand frozen";
}

// A player who never lets go loses every stage. The first two results come with no advert (the kit's
// pacing declines them), and each takes two taps back to running: Continue, then play. The third
// brings the paced advert, seen only after the result, and its close is the one tap more.
TEST_F(PublisherRun, AfterALossTwoTapsRunAgainAndThePacedAdvertComesAfterTheResult) {
    const test::RunResult run =
        test::RunGame("--headless --bot --bot-lift never --until stages:4 --seed 1" + Run(""));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto trace = Trace();
    // A tap's sound is written in the frame of the tap, beside the start it brings.
    std::vector<long long> taps, losses, starts;
    for (const auto& line : trace) {
        const long long frame = line["frame"].get<long long>();
        if (line["kind"] == "event" && line["name"] == "OnStageFinished") {
            EXPECT_EQ(line["args"][1], false);
            losses.push_back(frame);
        }
        if (line["kind"] == "event" && line["name"] == "OnStageStarted")
            starts.push_back(frame);
        if (line["kind"] == "sound" && line["clip"].get<std::string>().rfind("tap", 0) == 0)
            taps.push_back(frame);
    }
    std::vector<long long> tapsBackToRunning, framesBackToRunning;
    for (const long long lost : losses) {
        const auto start = std::upper_bound(starts.begin(), starts.end(), lost);
        if (start == starts.end())
            break;
        tapsBackToRunning.push_back(std::count_if(
            taps.begin(), taps.end(), [&](long long tap) { return tap > lost && tap <= *start; }));
        framesBackToRunning.push_back(*start - lost);
    }
    ASSERT_GE(tapsBackToRunning.size(), 3u);
    EXPECT_EQ(tapsBackToRunning[0], 2) << "Continue, then play";
    EXPECT_LE(framesBackToRunning[0], 60 * 3) << "running again within three seconds";
    EXPECT_EQ(tapsBackToRunning[2], 3) << "the advert's close, Continue, then play";
}

}  // namespace
