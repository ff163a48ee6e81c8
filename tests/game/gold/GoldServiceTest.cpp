/*
 * Composes the real gold service over an in-memory preference store and a fake stages service,
 * then checks the balance, the stage's earnings, the stored value and the labels that show them. A
 * test sets the config and store it needs, calls `Start` to compose, and only then builds labels,
 * which are injected from that container. Spawns and finishes raised on the fake drive the
 * payouts; direct calls cover adding, spending and the bonus. The store belongs to the engine, so
 * it survives a change of container.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/di/Container.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TextLabel.h"
#include "game/frame/Game.h"
#include "game/gold/CurrentGoldAmountLabelView.h"
#include "game/gold/EarnedGoldAmountLabelView.h"
#include "game/gold/GoldConfig.h"
#include "game/gold/GoldPrefsStrings.h"
#include "game/gold/GoldService.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

constexpr const char* kKey = game::GoldPrefsStrings::GOLD_AMOUNT;

/// The gold service over a store that outlives it, so a restart is a second service on the same store.
class Gold : public testing::Test {
protected:
    // The engine takes ownership of the store; the raw pointer stays valid because moving a
    // `unique_ptr` leaves the object where it is.
    void SetUp() override {
        auto store = std::make_unique<engine::MemoryPrefs>();
        prefs = store.get();
        engine.SetPrefs(std::move(store));
    }

    // Assigning the new container destroys the previous one, so after a second call only the
    // newest returned reference may be used. Stored values must be in place before the call, since
    // the balance is expected to be right straight after it.
    game::IGoldService& Start() {
        container = std::make_unique<engine::Container>();
        game::Game::BindFacilities(*container, engine);
        container->BindInstance<game::IStagesService>(stages);
        container->BindInstance(config);
        container->Bind<game::IGoldService, game::GoldService>();
        EXPECT_TRUE(container->Compose());
        return *container->Resolve<game::IGoldService>();
    }

    // Needs `Start` first, as `container` is null until then. The text component is added before
    // the view, and the tests expect its text to be filled in as soon as injection returns.
    template <typename Label>
    engine::TextLabel& MakeLabel() {
        engine::GameObject& object = engine.GetScenes().CreateGameObject("GoldLabel");
        auto& text = object.AddComponent<engine::TextLabel>();
        EXPECT_TRUE(container->Inject(object.AddComponent<Label>()));
        return text;
    }

    test::FakeStagesService stages;
    game::GoldConfig config;
    engine::Engine engine;
    engine::MemoryPrefs* prefs = nullptr;
    // Declared last, so it is destroyed first, while the stages, config and engine bound into it
    // still exist.
    std::unique_ptr<engine::Container> container;
};

TEST_F(Gold, NothingStoredStartsFromTheStartingGoldAndWritesNothing) {
    config.startingGold = 70;
    int written = 0;
    // Subscribed before `Start`, so a write made while composing would be counted too.
    prefs->OnWritten().Subscribe(&written, [&](const std::string&, const engine::PrefValue&) { ++written; });
    game::IGoldService& gold = Start();
    EXPECT_EQ(gold.GoldAmount(), 70);
    EXPECT_FALSE(prefs->HasKey(kKey));
    EXPECT_EQ(written, 0);
}

// With the default config a loss pays 20 and a win 100: the balance goes 0, 20, 120, while the
// stage's earnings go 20, back to 0 at the spawn, then 100. The changed event carries the balance,
// the earned event the stage's sum, and the balance event comes first each time.
TEST_F(Gold, ALostStagePaysTheFailureRewardAndAWonStageTheSuccessReward) {
    game::IGoldService& gold = Start();
    test::EventRecorder<int> changed(gold.OnGoldAmountChanged());
    test::EventRecorder<int> earned(gold.OnGoldEarned());
    std::string order;
    gold.OnGoldAmountChanged().Subscribe(&order, [&](int) { order += "changed "; });
    gold.OnGoldEarned().Subscribe(&order, [&](int) { order += "earned "; });

    stages.SpawnCurrentStage();
    stages.Finish(false);
    EXPECT_EQ(gold.GoldAmount(), 20);
    EXPECT_EQ(gold.GoldEarnedOnStage(), 20);
    stages.SpawnCurrentStage();
    EXPECT_EQ(gold.GoldEarnedOnStage(), 0);
    stages.Finish(true);
    EXPECT_EQ(gold.GoldAmount(), 120);
    EXPECT_EQ(gold.GoldEarnedOnStage(), 100);
    EXPECT_EQ(std::get<0>(changed.Last()), 120);
    EXPECT_EQ(std::get<0>(earned.Last()), 100);
    EXPECT_EQ(order, "changed earned changed earned ");
}

TEST_F(Gold, TheBalanceIsStoredAtOnceAndReadBackAfterARestart) {
    EXPECT_EQ(Start().GoldAmount(), 0);
    stages.SpawnCurrentStage();
    stages.Finish(true);
    // The fallback of -1 tells a missing key from a stored zero. The store is read before the
    // restart, so the write must have come with the payout and not with the service's end.
    EXPECT_EQ(prefs->GetInt(kKey, -1), 100);
    container.reset();
    game::IGoldService& gold = Start();
    EXPECT_EQ(gold.GoldAmount(), 100);
    // Only the balance is kept in the store; the stage's earnings start again from zero.
    EXPECT_EQ(gold.GoldEarnedOnStage(), 0);
}

TEST_F(Gold, HasGoldHoldsAtEqualityAndZeroForAnyBalanceThatIsNotNegative) {
    game::IGoldService& gold = Start();
    EXPECT_TRUE(gold.HasGold(0));
    EXPECT_FALSE(gold.HasGold(1));
    gold.AddGold(500);
    EXPECT_TRUE(gold.HasGold(500));
    EXPECT_FALSE(gold.HasGold(501));
    // Spending the whole 500 leaves exactly 0, where asking for 0 still holds. One more spent
    // gives -1, and then even 0 is refused, because the balance is below the amount asked for.
    gold.SpendGold(500);
    EXPECT_TRUE(gold.HasGold(0));
    // The service refuses nothing: a spender that did not ask leaves a debt.
    gold.SpendGold(1);
    EXPECT_EQ(gold.GoldAmount(), -1);
    EXPECT_FALSE(gold.HasGold(0));
    EXPECT_EQ(prefs->GetInt(kKey), -1);
}

TEST_F(Gold, SumsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    game::IGoldService& gold = Start();
    // The second sum would pass the maximum by 90, and signed overflow is undefined in C++, so the
    // service has to clamp it. Spending the maximum afterwards lands on 0, which shows that the
    // excess was dropped, not remembered.
    gold.AddGold(std::numeric_limits<int>::max() - 10);
    gold.AddGold(100);
    EXPECT_EQ(gold.GoldAmount(), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->GetInt(kKey), std::numeric_limits<int>::max());
    gold.SpendGold(std::numeric_limits<int>::max());
    EXPECT_EQ(gold.GoldAmount(), 0);
}

struct StoredBalanceCase {
    const char* name;
    // Holds either an int or a string, so a case can put a value of the wrong type under the key.
    engine::PrefValue stored;
    int expected;
};

// A balance the game cannot leave behind reads safely, and stays stored until the next change.
TEST_F(Gold, StoredBalancesThatMakeNoSenseReadSafely) {
    // A starting gold other than 0 separates the two fallbacks: a negative number reads as 0,
    // while text reads as 5, just as if nothing were stored.
    config.startingGold = 5;
    const StoredBalanceCase cases[] = {
        {"a sound balance", 900, 900},
        {"a negative balance", -250, 0},
        {"text instead of a number", std::string("lots"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setter follows the type held, so the value lands in the store as that type and can
        // be compared whole afterwards.
        if (const int* number = std::get_if<int>(&c.stored))
            prefs->SetInt(kKey, *number);
        else
            prefs->SetString(kKey, std::get<std::string>(c.stored));
        EXPECT_EQ(Start().GoldAmount(), c.expected);
        EXPECT_EQ(prefs->Get(kKey), c.stored);
        // Ends this case's service before the next case writes to the store.
        container.reset();
    }
}

TEST_F(Gold, TheEarnedLabelShowsPlusZeroThenWhatTheStagePaid) {
    Start();
    engine::TextLabel& earned = MakeLabel<game::EarnedGoldAmountLabelView>();
    engine::TextLabel& balance = MakeLabel<game::CurrentGoldAmountLabelView>();
    EXPECT_EQ(earned.Text(), "+0");
    EXPECT_EQ(balance.Text(), "0");
    stages.SpawnCurrentStage();
    stages.Finish(true);
    EXPECT_EQ(earned.Text(), "+100");
    EXPECT_EQ(balance.Text(), "100");
}

TEST_F(Gold, ASpawnResetsTheEarnedGoldWithoutAnEventSoTheLabelKeepsItsText) {
    game::IGoldService& gold = Start();
    engine::TextLabel& earned = MakeLabel<game::EarnedGoldAmountLabelView>();
    stages.SpawnCurrentStage();
    stages.Finish(true);
    // Recording starts after the finish, so the count covers the spawn alone. The service already
    // reads 0 while the label still shows the last payout, since no event told it to change.
    test::EventRecorder<int> earnedEvents(gold.OnGoldEarned());
    stages.SpawnCurrentStage();
    EXPECT_EQ(gold.GoldEarnedOnStage(), 0);
    EXPECT_EQ(earnedEvents.Count(), 0u);
    EXPECT_EQ(earned.Text(), "+100");
}

TEST_F(Gold, AnAdvertsBonusCountsTheEarnedLabelUpToTheTotalTheEventCarries) {
    config.stageFailureGold = 40;
    config.stageSuccessGold = 150;
    game::IGoldService& gold = Start();
    engine::TextLabel& earned = MakeLabel<game::EarnedGoldAmountLabelView>();
    auto& view = *earned.GetGameObject().GetComponent<game::EarnedGoldAmountLabelView>();
    stages.SpawnCurrentStage();
    stages.Finish(false);
    EXPECT_EQ(earned.Text(), "+40") << "the finish itself shows at once";
    test::EventRecorder<int> earnedEvents(gold.OnGoldEarned());

    // Adds to both sums: 40 from the loss plus 80 makes 120 for the stage and for the balance.
    gold.AddEarnedGold(80);
    EXPECT_EQ(gold.GoldAmount(), 120);
    EXPECT_EQ(gold.GoldEarnedOnStage(), 120);
    ASSERT_EQ(earnedEvents.Count(), 1u);
    EXPECT_EQ(std::get<0>(earnedEvents.Calls()[0]), 120) << "the event carries the stage's whole earnings";
    EXPECT_EQ(earned.Text(), "+40") << "the count starts from what was shown";
    std::vector<int> seen;
    const float dt = 1.0f / 60.0f;
    // Plays one second in 60 steps and keeps each newly shown value once. The first must already
    // be above 40, so the count moves on its first frame; sorted values mean that it never steps
    // back, and ten or more mean that it does not jump.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(dt);
        if (seen.empty() || seen.back() != view.Shown())
            seen.push_back(view.Shown());
    }
    EXPECT_EQ(earned.Text(), "+120");
    ASSERT_GE(seen.size(), 10u) << "it counts, not jumps";
    EXPECT_GT(seen.front(), 40);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));

    // The next stage's finish shows its own sum at once, not a count from the last one.
    stages.SpawnCurrentStage();
    stages.Finish(true);
    EXPECT_EQ(earned.Text(), "+150");
}

TEST_F(Gold, ASkippedStagePaysNothing) {
    game::IGoldService& gold = Start();
    stages.SpawnCurrentStage();
    // A skip ends the stage without a finish, so neither reward is due and the balance stays at
    // its default start of 0.
    stages.skipped.Raise(0);
    stages.SpawnCurrentStage();
    EXPECT_EQ(gold.GoldAmount(), 0);
}

}  // namespace
