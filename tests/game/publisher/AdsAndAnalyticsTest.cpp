/*
 * Plays stages and opens reward windows against the publisher kit, then checks which adverts come
 * up, what the advert service signals, what gold is paid and which analytics events are logged.
 * The fixture sets up the kit and composes a five-stage game on top of it; tests drive the stages
 * through the stages service and time through Frames. The kit is shared static state, so it is
 * reset before every setup and after every test. Tests that need other settings apply them before
 * attaching recorders.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadingGroup.h"
#include "game/interfaces/IAdsService.h"
#include "game/interfaces/IGoldService.h"
#include "game/publisher/AdsConfig.h"
#include "game/publisher/AnalyticsService.h"
#include "game/publisher/RewardedVideoButton.h"
#include "game/publisher/RewardedVideoCanvasGroup.h"
#include "game/shared/Window.h"
#include "publisherkit/MoxAnalytics.h"
#include "publisherkit/MoxCore.h"
#include "publisherkit/MoxInterstitials.h"
#include "publisherkit/MoxRewardedAds.h"
#include "tests/game/frame/GameFixture.h"
#include "tests/support/EventRecorder.h"

namespace {

using Logged = std::tuple<std::string, nlohmann::json>;

/// Every analytics event the kit logs, with its parameters as JSON (keys in entry order).
class AnalyticsLog {
public:
    // The handler captures this, so the log must stay where it was built. events is declared
    // before _connection, so it exists before the first event can arrive and is destroyed after
    // the connection.
    AnalyticsLog()
        : _connection(publisherkit::MoxAnalytics::OnEventLogged().Connect(
              [this](const std::string& name, const publisherkit::MoxEventParams& params) {
                  // The ordered type keeps the kit's key order, which plain nlohmann::json would
                  // sort; the tests that compare dump() depend on it.
                  nlohmann::ordered_json json =
                      nlohmann::ordered_json::parse(publisherkit::ToJsonText(params));
                  events.emplace_back(name, json);
              })) {}
    std::vector<std::tuple<std::string, nlohmann::ordered_json>> events;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, params] : events)
            names.push_back(name);
        return names;
    }

private:
    engine::ScopedConnection _connection;
};

/// The game scene with the stage lifecycle, the advertising and the analytics services, and the kit set up.
class Publisher : public ::testing::Test {
protected:
    void SetUp() override { Start(true); }
    void TearDown() override { publisherkit::MoxCore::Reset(); }

    // Configures the kit first, so the services composed below find it ready. SetUp has already
    // run this once when a test calls it again; that replaces fixture and ads_, so recorders must
    // be attached after the call or they listen to the old game.
    void Start(bool ads, int savedStage = 0) {
        publisherkit::MoxCore::Reset();
        publisherkit::MoxSettings settings;
        settings.adsEnabled = ads;
        // Adverts need no loading time and last one second, so at 60 frames per second 70 frames
        // sees one through and 10 frames cuts it short.
        settings.rewardedReadyAfterSeconds = 0.0f;
        settings.rewardedDurationSeconds = 1.0f;
        publisherkit::MoxCore::Configure(settings);
        publisherkit::MoxCore::Setup();
        std::vector<std::unique_ptr<engine::Installer>> extra;
        extra.push_back(test::TableInstaller<game::AdsConfig>("AdsInstaller"));
        extra.push_back(test::TableInstaller<engine::NoRecord>("AnalyticsInstaller"));
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        // Stage ids count from zero: a saved 3 is reported as level 4. Zero leaves the key unset,
        // as on a first launch.
        if (savedStage > 0)
            prefs->SetInt("CurrentStage", savedStage);
        fixture =
            std::make_unique<test::GameFixture>(test::MakeStages(5), std::move(extra), std::move(prefs));
        ASSERT_TRUE(fixture->Compose());
        ads_ = fixture->game.GetContainer()->Resolve<game::IAdsService>();
        ASSERT_NE(ads_, nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            fixture->Frame();
    }
    game::IStagesService& Stages() { return fixture->Stages(); }

    std::unique_ptr<test::GameFixture> fixture;
    game::IAdsService* ads_ = nullptr;
};

TEST_F(Publisher, AWinAndALossEachShowOneInterstitialWhoseCloseCompletesItOnce) {
    test::EventRecorder<const std::string&> impressions(ads_->OnInterstitialImpression());
    test::EventRecorder<const std::string&> completions(ads_->OnInterstitialCompleted());
    test::EventRecorder<bool> pause(publisherkit::MoxCore::PauseGameMusicEvent());
    Frames(1);
    for (const bool win : {true, false}) {
        Stages().StartCurrentStage();
        win ? Stages().FinishStageSuccess(0.0f) : Stages().FinishStageFailure(0.0f);
        EXPECT_TRUE(publisherkit::MoxInterstitials::IsShowing());
        EXPECT_EQ(publisherkit::MoxInterstitials::Location(), "Inter_StageFinished");
        // Finishing a stage must not complete its advert: the count is still 0 at the win's
        // advert, and the 1 at the loss's is the win's advert, closed in the previous round.
        EXPECT_EQ(completions.Count(), win ? 0u : 1u);
        Frames(60 * 3 + 2);
        EXPECT_TRUE(publisherkit::MoxInterstitials::Close());
        EXPECT_FALSE(publisherkit::MoxInterstitials::Close());
        Stages().SpawnCurrentStage();
        Frames(1);
    }
    ASSERT_EQ(impressions.Count(), 2u);
    EXPECT_EQ(std::get<0>(impressions.Last()), "Inter_StageFinished");
    EXPECT_EQ(completions.Count(), 2u) << "the continue callback ran once per interstitial";
    // Music gets true when an advert opens and false when it closes, so two adverts give 2 x 2 = 4
    // calls.
    ASSERT_EQ(pause.Count(), 4u);
    EXPECT_EQ(std::get<0>(pause.Calls()[0]), true);
    EXPECT_EQ(std::get<0>(pause.Calls()[1]), false);
}

TEST_F(Publisher, AnInterstitialThatFailsIsLoggedAndTheStageFlowGoesOn) {
    Start(false);
    engine::LogCapture logs;
    test::EventRecorder<const std::string&> impressions(ads_->OnInterstitialImpression());
    Frames(1);
    Stages().StartCurrentStage();
    Stages().FinishStageSuccess(0.0f);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Could not show AD of location: Inter_StageFinished"), 1);
    EXPECT_EQ(impressions.Count(), 0u);
    EXPECT_FALSE(publisherkit::MoxInterstitials::IsShowing());
    // No advert came up, so there is nothing to close before going on. The win has moved the
    // zero-based id from 0 to 1.
    Stages().SpawnCurrentStage();
    Stages().StartCurrentStage();
    EXPECT_TRUE(Stages().IsStagePlaying()) << "nothing holds the next stage back";
    EXPECT_EQ(Stages().CurrentStageId(), 1);
}

TEST_F(Publisher, AFirstWinReportsLevelOneWithTheBaseParametersInOrder) {
    AnalyticsLog log;
    Frames(1);
    Stages().StartCurrentStage();
    Stages().FinishStageSuccess(0.0f);
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"missionStarted", "missionCompleted"}));
    // Both events must say level 1 although the win moves the current stage on: completion is
    // reported for the stage that was played. Comparing dumped text checks key order as well as
    // values.
    for (const auto& [name, params] : log.events)
        EXPECT_EQ(params.dump(), R"({"userLevel":1,"missionType":"Levels","missionID":1})") << name;
}

TEST_F(Publisher, ALossAndItsRetryReportTheSameLevel) {
    AnalyticsLog log;
    Frames(1);
    Stages().StartCurrentStage();
    Stages().FinishStageFailure(0.0f);
    Stages().SpawnCurrentStage();
    Stages().StartCurrentStage();
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"missionStarted", "missionFailed", "missionStarted"}));
    for (const auto& [name, params] : log.events)
        EXPECT_EQ(params["userLevel"], 1) << name;
}

// The loss keeps id 3 (level 4) current, the skip is logged as missionCompleted for that same
// level, and the next start is id 4, level 5.
TEST_F(Publisher, SkippingStageThreeReportsLevelFourCompletedAndTheNextStartLevelFive) {
    Start(true, 3);
    AnalyticsLog log;
    Frames(1);
    Stages().StartCurrentStage();
    Stages().FinishStageFailure(0.0f);
    Stages().SkipCurrentStage();
    Stages().StartCurrentStage();
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"missionStarted", "missionFailed", "missionCompleted",
                                                     "missionStarted"}));
    EXPECT_EQ(std::get<1>(log.events[2])["userLevel"], 4);
    EXPECT_EQ(std::get<1>(log.events[2])["missionID"], 4);
    EXPECT_EQ(std::get<1>(log.events[3])["userLevel"], 5);
}

/// A window holding a rewarded-advert group and a rewarded-advert button (MultiplyGold).
struct RewardedWindow {
    explicit RewardedWindow(engine::Scene& scene) {
        engine::GameObject& root = scene.CreateGameObject("RewardWindow");
        // The root stays inactive until the children are complete, so neither rewarded component
        // becomes active before its adType is set.
        root.SetActive(false);
        root.AddComponent<engine::FadingGroup>();
        window = &root.AddComponent<game::Window>();
        engine::GameObject& groupObject = root.CreateChild("Group");
        group = &groupObject.AddComponent<engine::FadingGroup>();
        groupObject.AddComponent<game::RewardedVideoCanvasGroup>().adType =
            game::RewardedVideoType::MultiplyGold;
        engine::GameObject& buttonObject = root.CreateChild("Button");
        button = &buttonObject.AddComponent<engine::Button>();
        rewarded = &buttonObject.AddComponent<game::RewardedVideoButton>();
        rewarded->adType = game::RewardedVideoType::MultiplyGold;
        root.SetActive(true);
    }
    game::Window* window = nullptr;
    engine::FadingGroup* group = nullptr;
    engine::Button* button = nullptr;
    game::RewardedVideoButton* rewarded = nullptr;
};

TEST_F(Publisher, AGroupOpenedBeforeAnySpawnReportsLevelZeroAndStaysHiddenUntilTheFirstReadyReport) {
    // Sets up the kit alone again, under the game already composed, so that rewarded adverts take
    // one second to become ready. No frame has run, so no stage has spawned and the level is still
    // 0.
    publisherkit::MoxCore::Reset();
    publisherkit::MoxSettings settings;
    settings.rewardedReadyAfterSeconds = 1.0f;
    publisherkit::MoxCore::Configure(settings);
    publisherkit::MoxCore::Setup();
    AnalyticsLog log;
    RewardedWindow w(fixture->engine.GetScenes().CreateScene("Windows"));
    w.window->Open();
    EXPECT_EQ(w.group->Alpha(), 0.0f);
    EXPECT_FALSE(w.button->Interactable()) << "the button asked: nothing is ready yet";
    // The group and the button both report when the window opens, hence two events per opening.
    ASSERT_EQ(log.Names(), (std::vector<std::string>{"rvLocation", "rvLocation"}));
    EXPECT_EQ(
        std::get<1>(log.events[0]).dump(),
        R"({"userLevel":0,"missionType":"Levels","missionID":0,"rvType":"MultiplyGold","rvAvailable":false})");
    // At 60 frames per second this is about 1.17 s, past the one-second wait. The first stage
    // spawns in that time too, so the last event reports level 1.
    Frames(70);
    w.window->Open();
    EXPECT_EQ(w.group->Alpha(), 1.0f);
    EXPECT_TRUE(w.button->Interactable());
    ASSERT_EQ(log.events.size(), 4u) << "a window that opens twice reports twice";
    EXPECT_EQ(std::get<1>(log.events[3])["rvAvailable"], true);
    EXPECT_EQ(std::get<1>(log.events[3])["userLevel"], 1);
}

/// Gold as the rewarded button sees it: what the stage earned and what was added.
class FakeGold final : public game::IGoldService {
public:
    engine::Subscribable<int>& OnGoldAmountChanged() override { return _changed; }
    engine::Subscribable<int>& OnGoldEarned() override { return _earned; }
    int GoldAmount() const override { return amount; }
    int GoldEarnedOnStage() const override { return earned; }
    void AddGold(int value) override {
        added.push_back(value);
        amount += value;
    }
    // Goes through AddGold, so a payment as earnings appears in both lists, while a plain AddGold
    // leaves earnedAdded alone. That is how a test tells the two apart.
    void AddEarnedGold(int value) override {
        AddGold(value);
        earned += value;
        earnedAdded.push_back(value);
    }
    void SpendGold(int value) override { amount -= value; }
    bool HasGold(int value) override { return amount >= value; }

    int amount = 100;
    int earned = 20;
    std::vector<int> added;
    std::vector<int> earnedAdded;

private:
    engine::Event<int> _changed;
    engine::Event<int> _earned;
};

TEST_F(Publisher, AWatchedGoldAdvertPaysTheEarnedGoldTwiceMoreAndOneClosedEarlyPaysNothing) {
    FakeGold gold;
    game::AdsConfig config;
    engine::Container container;
    container.BindInstance<game::IAdsService>(*ads_);
    container.BindInstance<game::IGoldService>(gold);
    container.BindInstance(config);
    ASSERT_TRUE(container.Compose());
    AnalyticsLog log;
    RewardedWindow w(fixture->engine.GetScenes().CreateScene("Windows"));
    ASSERT_TRUE(w.rewarded->InjectFrom(container));
    Frames(1);

    // The early close comes first, after 10 frames of a one-second advert. Opening the window
    // again makes the button tappable once more after the first tap disabled it.
    for (const bool watch : {false, true}) {
        w.window->Open();
        ASSERT_TRUE(w.button->Interactable());
        w.button->OnTap();
        EXPECT_TRUE(publisherkit::MoxRewardedAds::IsShowing());
        EXPECT_FALSE(w.button->Interactable()) << "one advert per opening";
        Frames(watch ? 70 : 10);
        publisherkit::MoxRewardedAds::Close();
        Frames(1);
    }
    // The 20 earned is already held, so tripling it pays 20 x 2 = 40. The single entry also shows
    // that the round closed early paid nothing.
    EXPECT_EQ(gold.added, std::vector<int>{40}) << "20 earned, x3 in all";
    EXPECT_EQ(gold.earnedAdded, std::vector<int>{40}) << "paid as the stage's own earnings";
    // Both openings add rvLocation reports, so these are dropped to leave the adverts themselves:
    // two impressions, but one rvWatched, for the advert seen through.
    std::vector<std::string> rewardedNames;
    for (const auto& name : log.Names())
        if (name != "rvLocation")
            rewardedNames.push_back(name);
    EXPECT_EQ(rewardedNames, (std::vector<std::string>{"rvImpression", "rvImpression", "rvWatched"}));
    EXPECT_EQ(std::get<1>(log.events.back())["rvType"], "MultiplyGold");
}

TEST_F(Publisher, AButtonWithoutAGoldServiceShowsTheAdvertAndPaysNothingGracefully) {
    // Neither a gold service nor an AdsConfig is bound and InjectFrom must still succeed, so the
    // button has to treat both as optional. The missing service shows as one warning by the time
    // the watched advert is closed.
    engine::Container container;
    container.BindInstance<game::IAdsService>(*ads_);
    ASSERT_TRUE(container.Compose());
    engine::LogCapture logs;
    RewardedWindow w(fixture->engine.GetScenes().CreateScene("Windows"));
    ASSERT_TRUE(w.rewarded->InjectFrom(container));
    Frames(1);
    w.window->Open();
    w.button->OnTap();
    Frames(70);
    EXPECT_TRUE(publisherkit::MoxRewardedAds::Close());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "no gold service"), 1);
}

}  // namespace
