/*
 * Tests a static advertising and analytics kit by configuring it, advancing its clock in fixed
 * frames and watching its events. Remote fetches, interstitials and rewarded adverts are timed by
 * MoxCore::Update, so a test waits by running frames and never sleeps. The kit's state is shared
 * by the whole process, so the fixtures reset it around each test, and tests that try several
 * configurations reset it in between. The later tests work on real files in a temporary directory:
 * the JSON that describes a fetch, and the store that keeps logged events between runs.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "publisherkit/MoxAdError.h"
#include "publisherkit/MoxAnalytics.h"
#include "publisherkit/MoxBanners.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxEventStore.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxRemoteFile.h"
#include "publisherkit/MoxRewardedAds.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using publisherkit::MoxCore;
using publisherkit::MoxRemoteFetch;

class PublisherKit : public ::testing::Test {
protected:
    // Reset before and after, so a test neither inherits settings or a showing advert from an
    // earlier one nor leaves its own behind.
    void SetUp() override { MoxCore::Reset(); }
    void TearDown() override { MoxCore::Reset(); }

    // Configure comes first because Setup starts the kit with the settings it was given. The kit
    // does not advance until Run is called.
    void Start(publisherkit::MoxSettings settings) {
        MoxCore::Configure(std::move(settings));
        MoxCore::Setup();
    }
    // Whole frames of 1/60 s until `seconds` have passed.
    static void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so a product just under a
        // whole number does not lose one: 2.4 s gives 144 frames and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            MoxCore::Update(1.0f / 60.0f);
    }
};

TEST_F(PublisherKit, AFetchThatCompletesReportsOnceAtItsDelayAndThenServesItsValues) {
    publisherkit::MoxSettings settings;
    settings.fetch = {MoxRemoteFetch::Outcome::Completes, 2.5f, {{"ShopButton", "true"}}};
    Start(settings);
    // Attached after Start but before any frame has run, so a report made during an update cannot
    // be missed.
    test::EventRecorder<bool> fetched(publisherkit::MoxAnalytics::OnRemoteFetchCompletedEvent());
    Run(2.4f);
    EXPECT_EQ(fetched.Count(), 0u);
    EXPECT_FALSE(publisherkit::MoxAnalytics::IsRemoteFetchComplete());
    EXPECT_EQ(publisherkit::MoxAnalytics::GetStringValue("ShopButton"), "")
        << "nothing is readable before the fetch";
    // Brings the total to 156 frames, or 2.6 s, just past the 2.5 s delay; the earlier stop at 2.4
    // s was just short of it. The margins keep float rounding from deciding the result.
    Run(0.2f);
    ASSERT_EQ(fetched.Count(), 1u);
    EXPECT_TRUE(std::get<0>(fetched.Last()));
    EXPECT_EQ(publisherkit::MoxAnalytics::GetStringValue("ShopButton"), "true");
    EXPECT_EQ(publisherkit::MoxAnalytics::GetStringValue("Other"), "");
    // Running on for longer than the whole delay shows that the report is not repeated.
    Run(3.0f);
    EXPECT_EQ(fetched.Count(), 1u);
}

TEST_F(PublisherKit, AFailedFetchReportsFalseAndNeverCompletesAndANeverFetchStaysSilent) {
    // Both outcomes carry values that would be readable after success, so the empty lookup below
    // shows they were withheld. They differ only in the event: a failure reports false once, and
    // Never reports nothing in 10 s.
    for (const auto outcome : {MoxRemoteFetch::Outcome::Fails, MoxRemoteFetch::Outcome::Never}) {
        MoxCore::Reset();
        publisherkit::MoxSettings settings;
        settings.fetch = {outcome, 1.0f, {{"ShopButton", "true"}}};
        Start(settings);
        test::EventRecorder<bool> fetched(publisherkit::MoxAnalytics::OnRemoteFetchCompletedEvent());
        Run(10.0f);
        EXPECT_EQ(fetched.Count(), outcome == MoxRemoteFetch::Outcome::Fails ? 1u : 0u);
        if (fetched.Count() == 1u) {
            EXPECT_FALSE(std::get<0>(fetched.Last()));
        }
        EXPECT_FALSE(publisherkit::MoxAnalytics::IsRemoteFetchComplete());
        EXPECT_EQ(publisherkit::MoxAnalytics::GetStringValue("ShopButton"), "");
    }
}

TEST_F(PublisherKit, AnInterstitialPausesTheMusicOffersItsCloseAfterItsCountdownAndContinuesOnce) {
    publisherkit::MoxSettings settings;
    settings.interstitialCloseAfterSeconds = 3.0f;
    Start(settings);
    test::EventRecorder<bool> pause(MoxCore::PauseGameMusicEvent());
    int continued = 0;
    publisherkit::MoxInterstitials::Show("Inter_StageFinished", [&] { ++continued; });
    EXPECT_TRUE(publisherkit::MoxInterstitials::IsShowing());
    EXPECT_EQ(publisherkit::MoxInterstitials::Location(), "Inter_StageFinished");
    ASSERT_EQ(pause.Count(), 1u);
    EXPECT_TRUE(std::get<0>(pause.Last()));
    // 150 frames make 2.5 s of the 3 s countdown. The 36 frames run after the refused close bring
    // it to 3.1 s.
    Run(2.5f);
    EXPECT_FALSE(publisherkit::MoxInterstitials::Close()) << "the close button is not offered yet";
    EXPECT_GT(publisherkit::MoxInterstitials::SecondsUntilClosable(), 0.0f);
    Run(0.6f);
    EXPECT_TRUE(publisherkit::MoxInterstitials::CanClose());
    EXPECT_TRUE(publisherkit::MoxInterstitials::Close());
    // The second Close finds nothing to close and returns false; the count of one below shows that
    // it did not run the continuation again.
    EXPECT_FALSE(publisherkit::MoxInterstitials::Close());
    EXPECT_EQ(continued, 1);
    ASSERT_EQ(pause.Count(), 2u);
    EXPECT_FALSE(std::get<0>(pause.Last()));
    EXPECT_FALSE(publisherkit::MoxInterstitials::IsShowing());
}

// Shows one interstitial request through to its close; true when the kit accepted it.
bool RequestAndClose() {
    bool continued = false;
    try {
        // The callback captures a local by reference, so the advert has to be closed before this
        // function returns, as happens below.
        publisherkit::MoxInterstitials::Show("Inter_StageFinished", [&] { continued = true; });
    } catch (const publisherkit::MoxAdError&) {
        return false;
    }
    // Bounded at 600 frames, or 10 s, so an advert that never becomes closable fails the Close
    // check instead of hanging the test.
    for (int i = 0; i < 600 && !publisherkit::MoxInterstitials::CanClose(); ++i)
        MoxCore::Update(1.0f / 60.0f);
    EXPECT_TRUE(publisherkit::MoxInterstitials::Close());
    EXPECT_TRUE(continued);
    return true;
}

TEST_F(PublisherKit, PacingDeclinesEarlyAndCloseRequestsAndRemoteValuesRetuneIt) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> remote;
        // One entry per request, with declined requests counted too. With first request 3 and
        // spacing 2, requests 3, 5 and 7 are accepted out of seven; with 2 and 3, requests 2 and
        // 5.
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"authored: from the third request, every second one",
         {},
         {false, false, true, false, true, false, true}},
        {"remote values override the authored ones",
         {{"InterstitialFirstRequest", "2"}, {"InterstitialSpacing", "3"}},
         {false, true, false, false, true, false, false}},
        {"a remote value that is no number leaves the authored one",
         {{"InterstitialFirstRequest", "soon"}},
         {false, false, true, false, true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoxCore::Reset();
        publisherkit::MoxSettings settings;
        settings.interstitialFirstRequest = 3;
        settings.interstitialSpacing = 2;
        // Without a display delay an accepted request is on screen at once, leaving
        // RequestAndClose only the short countdown to wait out.
        settings.interstitialDelaySeconds = 0.0f;
        settings.interstitialCloseAfterSeconds = 0.5f;
        settings.fetch = {MoxRemoteFetch::Outcome::Completes, 0.0f, c.remote};
        Start(settings);
        // Six frames let the zero-delay fetch complete before the first request, so its values
        // already apply when pacing is decided.
        Run(0.1f);
        std::vector<bool> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i)
            shown.push_back(RequestAndClose());
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(PublisherKit, AnAcceptedInterstitialComesOnScreenOnlyAfterItsDisplayDelay) {
    publisherkit::MoxSettings settings;
    settings.interstitialDelaySeconds = 1.5f;
    settings.interstitialCloseAfterSeconds = 3.0f;
    Start(settings);
    test::EventRecorder<bool> paused(MoxCore::PauseGameMusicEvent());
    int continued = 0;
    // Accepted but not yet on screen: the request is pending, holds the single slot and has not
    // paused the music.
    publisherkit::MoxInterstitials::Show("Inter_StageFinished", [&] { ++continued; });
    EXPECT_FALSE(publisherkit::MoxInterstitials::IsShowing()) << "the result is seen first";
    EXPECT_TRUE(publisherkit::MoxInterstitials::IsPending());
    EXPECT_THROW(publisherkit::MoxInterstitials::Show("b", [] {}), publisherkit::MoxAdError) << "one at a time";
    // 84 frames reach 1.4 s, just before the 1.5 s delay ends; the next 12 reach 1.6 s, just after
    // it.
    Run(1.4f);
    EXPECT_FALSE(publisherkit::MoxInterstitials::IsShowing());
    EXPECT_EQ(paused.Count(), 0u) << "the music plays on under the result";
    EXPECT_FALSE(publisherkit::MoxInterstitials::Close());
    Run(0.2f);
    EXPECT_TRUE(publisherkit::MoxInterstitials::IsShowing());
    ASSERT_EQ(paused.Count(), 1u);
    EXPECT_TRUE(std::get<0>(paused.Last()));
    EXPECT_FALSE(publisherkit::MoxInterstitials::CanClose()) << "its countdown starts once it is on screen";
    // The countdown runs from the moment of display, so closing is possible about 1.5 + 3 = 4.5 s
    // after the request. These 180 frames bring the total to 4.6 s.
    Run(3.0f);
    EXPECT_TRUE(publisherkit::MoxInterstitials::Close());
    EXPECT_EQ(continued, 1);
}

TEST_F(PublisherKit, AnInterstitialThatCannotShowThrowsAndPausesNothing) {
    // One recorder spans both refusals, before set-up and with adverts off, so the count of zero
    // covers them together.
    test::EventRecorder<bool> pause(MoxCore::PauseGameMusicEvent());
    EXPECT_THROW(publisherkit::MoxInterstitials::Show("x", [] {}), publisherkit::MoxAdError)
        << "before set-up";
    publisherkit::MoxSettings off;
    off.adsEnabled = false;
    Start(off);
    EXPECT_THROW(publisherkit::MoxInterstitials::Show("x", [] {}), publisherkit::MoxAdError);
    EXPECT_EQ(pause.Count(), 0u);
    // With adverts off a banner request is ignored quietly, unlike an interstitial request, which
    // throws.
    publisherkit::MoxBanners::Show();
    EXPECT_FALSE(publisherkit::MoxBanners::IsShowing());

    MoxCore::Reset();
    Start({});
    // The first request is accepted under default settings, so the throw below comes from the slot
    // being taken and not from the kit being off.
    publisherkit::MoxInterstitials::Show("a", [] {});
    EXPECT_THROW(publisherkit::MoxInterstitials::Show("b", [] {}), publisherkit::MoxAdError)
        << "one at a time";
}

TEST_F(PublisherKit, RewardedReadinessFollowsItsRecordAndAnAdvertClosedEarlyIsNotWatched) {
    publisherkit::MoxSettings settings;
    settings.rewardedReadyAfterSeconds = 2.0f;
    settings.rewardedToggleSeconds = 1.0f;
    settings.rewardedDurationSeconds = 5.0f;
    Start(settings);
    test::EventRecorder<bool> ready(publisherkit::MoxRewardedAds::ReadyEvent());
    // Readiness by the clock: not ready at 1.9 s, ready from 2 s (checked at 2.1 s), off from 3 s
    // (checked at 3.1 s), ready again from 4 s (checked at 4.1 s). Those three changes are the
    // three events counted below.
    Run(1.9f);
    EXPECT_FALSE(publisherkit::MoxRewardedAds::IsReady());
    Run(0.2f);
    EXPECT_TRUE(publisherkit::MoxRewardedAds::IsReady());
    Run(1.0f);
    EXPECT_FALSE(publisherkit::MoxRewardedAds::IsReady()) << "it toggles every second once ready";
    Run(1.0f);
    ASSERT_TRUE(publisherkit::MoxRewardedAds::IsReady());
    EXPECT_EQ(ready.Count(), 3u);

    std::vector<bool> finished;
    // The callback appends to a list, so the comparison below catches a second call as well as a
    // wrong value.
    publisherkit::MoxRewardedAds::Show([&](bool watched) { finished.push_back(watched); });
    EXPECT_FALSE(publisherkit::MoxRewardedAds::IsReady()) << "the advert on screen is no longer ready";
    // Only 1 s of the 5 s advert has run, so closing it reports false. With no advert ready
    // afterwards, another Show throws.
    Run(1.0f);
    EXPECT_TRUE(publisherkit::MoxRewardedAds::Close());
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_THROW(publisherkit::MoxRewardedAds::Show([](bool) {}), publisherkit::MoxAdError);
}

TEST_F(PublisherKit, ARewardedAdvertRunToItsEndIsWatched) {
    publisherkit::MoxSettings settings;
    settings.rewardedReadyAfterSeconds = 0.0f;
    settings.rewardedDurationSeconds = 2.0f;
    Start(settings);
    // Ready straight after Start, with no frame run, because the delay is zero.
    ASSERT_TRUE(publisherkit::MoxRewardedAds::IsReady());
    std::vector<bool> finished;
    publisherkit::MoxRewardedAds::Show([&](bool watched) { finished.push_back(watched); });
    Run(2.1f);
    EXPECT_EQ(publisherkit::MoxRewardedAds::SecondsLeft(), 0.0f);
    // The result of Close is not checked, only that exactly one true has been reported by the time
    // it returns.
    publisherkit::MoxRewardedAds::Close();
    EXPECT_EQ(finished, std::vector<bool>{true});
}

struct RemoteFileCase {
    const char* name;
    // The file's contents; a null pointer means that no file is written for the case.
    const char* text;
    const char* errorFragment;  // empty: reads
};

class RemoteFile : public ::testing::TestWithParam<RemoteFileCase> {};

TEST_P(RemoteFile, ReadsOrFailsTheFetchWithOneLineNamingTheProblem) {
    const test::TempDir temp;
    const auto& dir = temp.Path();
    // Named after the case, so the check on the error text can look for this very file name.
    const auto path = dir / (std::string(GetParam().name) + ".json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the file is read.
    if (GetParam().text != nullptr)
        std::ofstream(path) << GetParam().text;
    else
        std::filesystem::remove(path);
    MoxRemoteFetch fetch;
    std::string error;
    const bool read = publisherkit::ReadMoxRemoteFile(path, fetch, error);
    if (std::string(GetParam().errorFragment).empty()) {
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(fetch.outcome, MoxRemoteFetch::Outcome::Completes);
        EXPECT_FLOAT_EQ(fetch.delaySeconds, 2.5f);
        // Strings are kept exactly, including case and surrounding spaces, while the JSON values
        // false and 1 become the texts "false" and "1".
        EXPECT_EQ(fetch.values.at("A"), " TRUE ");
        EXPECT_EQ(fetch.values.at("B"), "false");
        EXPECT_EQ(fetch.values.at("C"), "1");
    } else {
        EXPECT_FALSE(read);
        // The message has to name both the offending part, such as "values.A" for a list inside
        // values, and the file it was found in.
        EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
        EXPECT_NE(error.find(path.filename().string()), std::string::npos) << error;
        EXPECT_EQ(fetch.outcome, MoxRemoteFetch::Outcome::Fails) << "a bad file is a failed fetch";
    }
}

// Each bad row breaks one rule: the file exists, it parses, the delay is not negative,
// fetchSucceeds is present and a boolean, values are not lists, and unknown keys are refused. The
// last two rows leave out the delay, yet the error must name the other problem.
INSTANTIATE_TEST_SUITE_P(
    Files, RemoteFile,
    ::testing::Values(RemoteFileCase{"good", R"({"fetchDelaySeconds": 2.5, "fetchSucceeds": true,
                                   "values": {"A": " TRUE ", "B": false, "C": 1}})",
                                     ""},
                      RemoteFileCase{"missing", nullptr, "missing"},
                      RemoteFileCase{"malformed", "{\"fetchDelaySeconds\": ", "line"},
                      RemoteFileCase{"negativeDelay", R"({"fetchDelaySeconds": -1, "fetchSucceeds": true})",
                                     "fetchDelaySeconds"},
                      RemoteFileCase{"wrongSuccess", R"({"fetchDelaySeconds": 1, "fetchSucceeds": "yes"})",
                                     "fetchSucceeds"},
                      RemoteFileCase{"noSuccess", R"({"fetchDelaySeconds": 1})", "fetchSucceeds"},
                      RemoteFileCase{"valueList", R"({"fetchSucceeds": true, "values": {"A": [1]}})",
                                     "values.A"},
                      RemoteFileCase{"unknown", R"({"fetchSucceeds": true, "delay": 1})", "delay"}),
    [](const auto& info) { return std::string(info.param.name); });

class EventStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = temp.Path();
        MoxCore::Reset();
    }
    // TearDown runs before the members are destroyed, so the kit is reset while the temporary
    // directory still exists.
    void TearDown() override { MoxCore::Reset(); }
    test::TempDir temp;
    std::filesystem::path dir;
};

TEST_F(EventStore, EveryLoggedEventIsOneRowWithItsParametersInEntryOrderAcrossRuns) {
    // The store's path is derived from the preferences file: "prefs.sqlite3" becomes
    // "prefs.events.sqlite3" in the same directory.
    const auto path = publisherkit::MoxEventStore::PathBeside(dir / "prefs.sqlite3");
    EXPECT_EQ(path.filename(), "prefs.events.sqlite3");
    // Two runs against one path, each with its own reset and set-up. Finding two rows afterwards
    // shows that the second run appended and did not start the store afresh.
    for (int run = 0; run < 2; ++run) {
        MoxCore::Reset();
        publisherkit::MoxSettings settings;
        settings.eventsStorePath = path;
        MoxCore::Configure(settings);
        MoxCore::Setup();
        test::EventRecorder<const std::string&, const publisherkit::MoxEventParams&> logged(
            publisherkit::MoxAnalytics::OnEventLogged());
        publisherkit::MoxAnalytics::LogEvent(
            publisherkit::MoxAnalytics::kFirebaseTarget, "missionStarted",
            {{"userLevel", 1}, {"missionType", std::string("Levels")}, {"ok", true}}, false, false);
        EXPECT_EQ(logged.Count(), 1u);
    }
    // The kit is reset before the file is opened for reading, so the last run is over by then.
    MoxCore::Reset();
    std::string error;
    const auto rows = publisherkit::MoxEventStore::ReadAll(path, error);
    ASSERT_TRUE(rows) << error;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].name, "missionStarted");
    // The parameters appear in the order they were passed; sorted by name, missionType would come
    // first. The number and the boolean stay unquoted.
    EXPECT_EQ((*rows)[0].params, R"({"userLevel":1,"missionType":"Levels","ok":true})");
    EXPECT_LT((*rows)[0].id, (*rows)[1].id);
    // The clock differs from run to run, so only the length is compared: 24 characters, down to
    // milliseconds and the closing Z.
    EXPECT_EQ((*rows)[0].time.size(), std::string("2026-01-01T00:00:00.000Z").size());
}

TEST_F(EventStore, AFileThatIsNoStoreIsLeftAsItIsAndTheRunKeepsLoggingToTheTrace) {
    const auto path = dir / "prefs.events.sqlite3";
    const std::string garbage = "this is not a database, and it stays exactly as it is";
    std::ofstream(path) << garbage;
    // Capturing starts before Setup, which is where the unusable store is reported, and reported
    // once.
    engine::LogCapture logs;
    publisherkit::MoxSettings settings;
    settings.eventsStorePath = path;
    MoxCore::Configure(settings);
    MoxCore::Setup();
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "events store"), 1);
    test::EventRecorder<const std::string&, const publisherkit::MoxEventParams&> logged(
        publisherkit::MoxAnalytics::OnEventLogged());
    publisherkit::MoxAnalytics::LogEvent(4, "missionStarted", {{"userLevel", 1}}, false, false);
    // Listeners still hear the event although the store could not be opened.
    EXPECT_EQ(logged.Count(), 1u);
    // Reset before the file is read back, so the comparison also covers anything written while the
    // kit shuts down.
    MoxCore::Reset();
    std::ifstream in(path);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    std::string error;
    EXPECT_FALSE(publisherkit::MoxEventStore::ReadAll(path, error));
    EXPECT_NE(error.find("not an events store"), std::string::npos) << error;
    // An absent file is a failed read too, not an empty list of events.
    EXPECT_FALSE(publisherkit::MoxEventStore::ReadAll(dir / "absent.sqlite3", error));
}

}  // namespace
