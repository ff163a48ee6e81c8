/*
 * Drives the remote feature flags from a start-up scene to their settled states and checks how
 * they got there. The controller tests choose a fetch outcome, load the scene, step frames of game
 * time, then compare the states and the log lines, and in most cases the number of loaded events
 * and the value they carry. Log captures and event recorders are created before the load, so that
 * what happens during creation is caught too. The fixture authors its three flags as on, off, on,
 * so "101" is the sign that nothing changed them. The tests of the record and of the version label
 * need no scene and call them directly.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/publisher/VornRemoteVersionLabel.h"
#include "tests/game/publisher/StartupFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using Outcome = publisherkit::MoxRemoteFetch::Outcome;

// Gives one character per feature in list order, so on, off, on reads "101"; an empty list gives
// an empty string.
std::string States(const game::VornRemoteConfig& config) {
    std::string s;
    for (const auto& f : config.configurableFeatures)
        s += f.featureState ? "1" : "0";
    return s;
}

TEST(VornRemoteConfig, SetsEveryEntryOfAnIdAndReadsTheFirst) {
    game::VornRemoteConfig config;
    config.configurableFeatures = {{"A", false}, {"B", true}, {"A", false}};
    // Both "A" entries change; "B" was on already, which makes the expected text "111".
    config.SetFeatureState("A", true);
    EXPECT_EQ(States(config), "111");
    EXPECT_EQ(config.configurableFeatures[2].featureId, "A");
    EXPECT_TRUE(config.IsFeatureEnabled("A"));
    EXPECT_FALSE(config.IsFeatureEnabled("a")) << "ids compare exactly";
    EXPECT_FALSE(config.IsFeatureEnabled("none"));
}

struct OverrideCase {
    const char* name;
    // Entries are separated by semicolons and matched to the flags by position, not by id.
    const char* text;
    const char* states;
};

class OverrideTestGroup : public ::testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideTestGroup, SettlesTheFlagsAtCreationAndReleasesTheLoaderOnTheFirstFrame) {
    // The fetch would switch all three flags off half a second in. No case expects "000", so a
    // late answer that overwrote the override would show.
    test::StartupFixture f(
        test::Fetch(Outcome::Completes, 0.5f, {{"A", "false"}, {"B", "false"}, {"C", "false"}}));
    // Has to be stored before the load, because the states are already settled when Load returns.
    f.store->SetString("overrideTestGroup", GetParam().text);
    engine::LogCapture logs;
    test::EventRecorder<bool> loaded(game::VornRemoteConfigController::RemoteConfigLoaded());
    f.Load(false);
    EXPECT_EQ(States(f.flags), GetParam().states);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "RemoteConfig: overriden by App"), 1);
    EXPECT_EQ(loaded.Count(), 0u) << "raised on the first frame, not at creation";
    // Six seconds cover both the publisher's answer at 0.5 s and the time-out at about four.
    f.Run(6.0f);
    ASSERT_EQ(loaded.Count(), 1u) << "neither the publisher's report nor a time-out resolves again";
    // An override reports false, as a time-out does; true is kept for an answer from the
    // publisher.
    EXPECT_FALSE(std::get<0>(loaded.Last()));
    EXPECT_EQ(States(f.flags), GetParam().states);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnRemoteConfigReady"), 0);
}

// Only "1" switches a flag on here. The word "true" counts as off, unlike in a fetched value,
// where " TRUE " switches a flag on.
INSTANTIATE_TEST_SUITE_P(Texts, OverrideTestGroup,
                         ::testing::Values(OverrideCase{"OneZeroOne", "1;0;1", "101"},
                                           OverrideCase{"TrueIsOff", "true;1;1", "011"},
                                           OverrideCase{"EmptyEntriesAreOff", ";;1", "001"},
                                           // Flags without an entry keep their authored states.
                                           OverrideCase{"ShortTextSettlesWhatItNames", "0", "001"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RemoteFlags, ABooleanWordInAnyCaseWithSpacesCountsAndOtherTextKeepsTheAuthoredState) {
    test::StartupFixture f(
        test::Fetch(Outcome::Completes, 0.0f, {{"A", "yes"}, {"B", " TRUE "}, {"C", "0"}}));
    engine::LogCapture logs;
    f.Load(false);
    f.Run(0.1f);
    EXPECT_EQ(States(f.flags), "110") << "yes keeps A on, \" TRUE \" switches B on, \"0\" switches C off";
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning,
                         "Can't parse firebase value yes for key A, returning default value (True)"),
              1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "SetDefaultConfig:: Exit: Key = A Value =True"), 1);
    // The log tells the two paths apart: a boolean word is reported as a bool value, while "0" is
    // reported as a string value.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Returning remote bool value : B , True"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Returning remote string value : C , 0"), 1);
    // One entry for each of the three flags, including the one whose text could not be parsed.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "SetDefaultConfig:: Enter"), 3);
}

TEST(RemoteFlags, ACompletionAtTwoAndAHalfSecondsResolvesThenAndTheNextCheckOnlySaysSo) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 2.5f, {{"B", "1"}}));
    engine::LogCapture logs;
    test::EventRecorder<bool> loaded(game::VornRemoteConfigController::RemoteConfigLoaded());
    f.Load(false);
    // Run rounds to whole frames: 147 here and 6 in the next call, so the two checks stand at 2.45
    // s and 2.55 s, either side of the completion.
    f.Run(2.45f);
    EXPECT_EQ(loaded.Count(), 0u);
    f.Run(0.1f);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_TRUE(std::get<0>(loaded.Last()));
    // Only B was fetched, and it goes on; A and C have no value and stay on as authored.
    EXPECT_EQ(States(f.flags), "111");
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "RemoteConfig: OnRemoteConfigReady - True"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning,
                         "Can't find firebase value for key A, returning default value (True)"),
              1);
    // Goes on to about 5.55 s, beyond the moment of the time-out, so a second resolution would
    // raise the count.
    f.Run(3.0f);
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "RemoteConfig: Remote ready : True remaining time: 1"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "Remote Configuration applied succesfully!"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnRemoteConfigTimeout"), 0);
}

TEST(RemoteFlags, AFailedFetchAtOneSecondResolvesThenThroughThePublisherAndTheTimeOutDoesNothing) {
    test::StartupFixture f(test::Fetch(Outcome::Fails, 1.0f));
    engine::LogCapture logs;
    test::EventRecorder<bool> loaded(game::VornRemoteConfigController::RemoteConfigLoaded());
    f.Load(false);
    f.Run(1.05f);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_TRUE(std::get<0>(loaded.Last())) << "true even when the fetch failed";
    // The event's value only says that the publisher answered; whether the fetch worked is seen in
    // this line.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "RemoteConfig: OnRemoteConfigReady - False"), 1);
    EXPECT_EQ(States(f.flags), "101");
    f.Run(5.0f);
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "OnRemoteConfigTimeout"), 0);
}

TEST(RemoteFlags, NoAnswerTimesOutAtTheFifthCheckAboutFourSecondsInOnTheAuthoredStates) {
    test::StartupFixture f(test::Fetch(Outcome::Never, 0.0f));
    engine::LogCapture logs;
    test::EventRecorder<bool> loaded(game::VornRemoteConfigController::RemoteConfigLoaded());
    f.Load(true);
    // Stops at 3.9 s, and the next run ends at 4.1 s, which brackets the time-out without
    // depending on its exact frame.
    f.Run(3.9f);
    EXPECT_EQ(loaded.Count(), 0u);
    EXPECT_EQ(f.coreBuilt, 0) << "a waiting loader loads nothing before the flags resolve";
    f.Run(0.2f);
    ASSERT_EQ(loaded.Count(), 1u);
    EXPECT_FALSE(std::get<0>(loaded.Last()));
    EXPECT_EQ(States(f.flags), "101");
    for (const char* line :
         {"RemoteConfig: OnRemoteConfigTimeout", "RemoteConfig: Remote Configuration applied on timeout!"})
        EXPECT_EQ(logs.Count(engine::LogLevel::Info, line), 1) << line;
    // The loader gets a few more frames after the flags resolve before its scene is expected to be
    // built.
    f.Run(0.1f);
    EXPECT_EQ(f.coreBuilt, 1);
}

TEST(RemoteFlags, AMissingRecordIsReportedAndTheFlagsStillResolve) {
    test::StartupFixture f(test::Fetch(Outcome::Completes, 0.0f));
    // The scene builder reads this during Load and then hands the controller a null record, so it
    // must be set first.
    f.withFlags = false;
    engine::LogCapture logs;
    test::EventRecorder<bool> loaded(game::VornRemoteConfigController::RemoteConfigLoaded());
    f.Load(false);
    f.Run(0.1f);
    EXPECT_EQ(loaded.Count(), 1u);
    EXPECT_EQ(
        logs.Count(engine::LogLevel::Info,
                   "RemoteConfig: Remote Config File is missing. Please create and provide remote config "
                   "file to the controller."),
        1);
}

TEST(VornRemoteVersionLabel, ReadsTheVersionThenEachFlagAndNothingAfterADashWithNoFlags) {
    game::VornRemoteConfig config;
    config.configurableFeatures = {{"A", true}, {"B", false}, {"C", true}};
    EXPECT_EQ(game::VornRemoteVersionLabel::Compose("1.4", &config), "v.1.4 - 1.0.1");
    const game::VornRemoteConfig none;
    // An empty record and a null one give the same text, dash and trailing space included.
    EXPECT_EQ(game::VornRemoteVersionLabel::Compose("2.0", &none), "v.2.0 - ");
    EXPECT_EQ(game::VornRemoteVersionLabel::Compose("2.0", nullptr), "v.2.0 - ");
    EXPECT_STRNE(engine::Application::Version(), "") << "the build gives the application its version";
}

}  // namespace
