/*
 * Drives the stage service through a composed game fixture and checks the events it raises, the
 * "CurrentStage" number it keeps in the store, and the scenes it loads. A test builds a stage
 * list, sometimes seeds a store, composes, and then steps time by calling Frame. The first frame
 * after composition spawns the first stage, so handlers that must see that spawn are attached
 * between Compose and Frame. From there the stage moves through start, finish, skip and spawn
 * calls; a win or a skip advances the number, and a failure leaves it alone.
 */
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/game/frame/GameFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TempDir.h"

namespace {

using test::GameFixture;
using test::MakeStages;

// Composing raises no spawn, which is why recorders attached after Compose still see the first
// one. The second frame at the end shows that the spawn happens once and is not repeated per
// frame.
TEST(StagesService, FirstLaunchSpawnsStageZeroOnTheFirstFrameAfterComposition) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    test::EventRecorder<int, const game::StageConfig&> spawned(f.Stages().OnStageSpawned());
    test::EventRecorder<float> progress(f.Stages().OnStageProgressChanged());
    EXPECT_EQ(spawned.Count(), 0u);
    f.Frame();
    ASSERT_EQ(spawned.Count(), 1u);
    EXPECT_EQ(std::get<0>(spawned.Last()), 0);
    EXPECT_EQ(std::get<1>(spawned.Last()).stageScene, "S0");
    ASSERT_EQ(progress.Count(), 1u);
    EXPECT_EQ(std::get<0>(progress.Last()), 0.0f);
    // Spawning leaves the stage in a state of its own, neither playing nor finished.
    EXPECT_FALSE(f.Stages().IsStagePlaying());
    EXPECT_FALSE(f.Stages().IsStageFinished());
    f.Frame();
    EXPECT_EQ(spawned.Count(), 1u);
}

// With five stages the stored 7 picks index 7 % 5 = 2, so the scene is S2. The event still carries
// 7, because the stage number keeps growing while only the configuration repeats.
TEST(StagesService, StoredNumberPicksTheStageModuloTheListAndIsCarried) {
    auto prefs = std::make_unique<engine::MemoryPrefs>();
    // The store has to be seeded before it is moved into the fixture, since composing already
    // reads the number.
    prefs->SetInt("CurrentStage", 7);
    GameFixture f(MakeStages(5), {}, std::move(prefs));
    ASSERT_TRUE(f.Compose());
    test::EventRecorder<int, const game::StageConfig&> spawned(f.Stages().OnStageSpawned());
    f.Frame();
    ASSERT_EQ(spawned.Count(), 1u);
    EXPECT_EQ(std::get<0>(spawned.Last()), 7);
    EXPECT_EQ(std::get<1>(spawned.Last()).stageScene, "S2");
}

constexpr int kMaxInt = std::numeric_limits<int>::max();

// One stored value and what must follow from it. An empty optional leaves the key out of the store
// altogether, and warnings counts the log warnings about the stored number that composing raises.
struct StoredStageCase {
    const char* name;
    std::optional<engine::PrefValue> stored;
    int startId;          // the stage spawned first
    int afterWinAndSkip;  // the number stored after a win and then a skip
    int warnings;
};

class StoredStage : public testing::TestWithParam<StoredStageCase> {};

// Seeds the store, composes, then wins and skips once. The ordinary case goes 4, then 5 after the
// win and 6 after the skip. At the top the playable number stops at kMaxInt - 1: from kMaxInt - 2
// the win reaches kMaxInt - 1 and the skip stays there instead of overflowing.
TEST_P(StoredStage, StartsInRangeAndNeverWrapsNegative) {
    const auto& c = GetParam();
    auto prefs = std::make_unique<engine::MemoryPrefs>();
    if (c.stored)
        std::visit(
            [&prefs](const auto& v) {
                // The setter is chosen by the type the variant holds, so "twelve" really lands in
                // the store as a string under a key that is read as a number. The decay is needed
                // because v is a const reference, which would never compare equal to plain int.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                    prefs->SetInt("CurrentStage", v);
                else
                    prefs->SetString("CurrentStage", v);
            },
            *c.stored);
    // The capture must exist before Compose. The count is taken before the first frame, which pins
    // the warning to composition.
    engine::LogCapture log;
    GameFixture f(MakeStages(3), {}, std::move(prefs));
    ASSERT_TRUE(f.Compose());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "stored stage number"), c.warnings);
    test::EventRecorder<int, const game::StageConfig&> spawned(f.Stages().OnStageSpawned());
    f.Frame();
    ASSERT_EQ(spawned.Count(), 1u);
    EXPECT_EQ(std::get<0>(spawned.Last()), c.startId);
    f.Stages().StartCurrentStage();
    // A zero delay resolves the finish inside the call, so the store can be read straight
    // afterwards without running a frame.
    f.Stages().FinishStageSuccess(0.0f);
    // Progress the player made is never written back lower.
    if (c.stored && std::holds_alternative<int>(*c.stored)) {
        // This matters most for LargestInt: the stage played is kMaxInt - 1 while the store holds
        // kMaxInt, and the win must not replace the larger number with a smaller one.
        EXPECT_GE(f.prefsStore->GetInt("CurrentStage", -1), std::get<int>(*c.stored)) << "after the win";
    }
    f.Stages().SkipCurrentStage();
    EXPECT_EQ(f.prefsStore->GetInt("CurrentStage", -1), c.afterWinAndSkip);
    // An overflowing increment would typically show up here as a negative number.
    EXPECT_GE(f.Stages().CurrentStageId(), 0);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    StagesService, StoredStage,
    testing::Values(StoredStageCase{"Nothing", std::nullopt, 0, 2, 0},
                    StoredStageCase{"Ordinary", engine::PrefValue{4}, 4, 6, 0},
                    StoredStageCase{"Negative", engine::PrefValue{-5}, 0, 2, 1},
                    StoredStageCase{"NotANumber", engine::PrefValue{std::string("twelve")}, 0, 2, 1},
                    StoredStageCase{"LargestInt", engine::PrefValue{kMaxInt}, kMaxInt - 1, kMaxInt, 0},
                    StoredStageCase{"OneBelowTheTop", engine::PrefValue{kMaxInt - 2}, kMaxInt - 2,
                                    kMaxInt - 1, 0}),
    [](const testing::TestParamInfo<StoredStageCase>& info) { return std::string(info.param.name); });

// The reset phase runs ahead of every handler of the public event, even one subscribed long before it.
TEST(StagesService, TheResetPhaseOfASpawnOrAFinishIsRaisedJustBeforeThePublicEvent) {
    GameFixture f(MakeStages(2));
    ASSERT_TRUE(f.Compose());
    std::vector<std::string> order;
    game::IStagesService& stages = f.Stages();
    // The public handlers are subscribed before the reset ones on purpose. If both phases ran from
    // one list in subscription order, "spawned" would be logged ahead of "spawning".
    stages.OnStageSpawned().Subscribe(&order, [&](int id, const game::StageConfig& stage) {
        order.push_back("spawned " + std::to_string(id) + " " + stage.stageScene);
    });
    stages.OnStageSpawning().Subscribe(&order, [&](int id, const game::StageConfig& stage) {
        order.push_back("spawning " + std::to_string(id) + " " + stage.stageScene);
    });
    stages.OnStageFinished().Subscribe(&order, [&](int id, bool won) {
        order.push_back("finished " + std::to_string(id) + " " + (won ? "won" : "lost"));
    });
    stages.OnStageFinishing().Subscribe(&order, [&](int id, bool won) {
        order.push_back("finishing " + std::to_string(id) + " " + (won ? "won" : "lost"));
    });
    f.Frame();
    // The stage was spawned but never started; a finish is accepted from that state too.
    stages.FinishStageSuccess(0.0f);
    stages.FinishStageFailure(0.0f);  // ignored: no reset phase either
    stages.SkipCurrentStage();
    // The win moves the number from 0 to 1 without spawning anything, and the skip moves it on to
    // 2. With two stages 2 % 2 = 0, so number 2 shows scene S0 again, and no entry for number 1
    // appears.
    EXPECT_EQ(order, (std::vector<std::string>{"spawning 0 S0", "spawned 0 S0", "finishing 0 won",
                                               "finished 0 won", "spawning 2 S0", "spawned 2 S0"}));
}

// Whatever was left running is stopped before any handler of a spawn or a finish runs, and nothing a
// handler starts is stopped afterwards, whichever service subscribed first.
TEST(StagesService, EverySpawnAndFinishStopsWhatWasRunningButNotWhatItsHandlersStart) {
    GameFixture f(MakeStages(2));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    engine::Tweens& tweens = f.engine.GetTweens();
    game::IStagesService& stages = f.Stages();
    std::vector<std::string> fired;
    // Schedules a call 0.1 s ahead that logs its name if it survives. The name is captured by
    // value because the call runs long after this lambda has returned.
    const auto later = [&](const std::string& name) {
        tweens.DelayedCall(0.1f, [&fired, name] { fired.push_back(name); });
    };
    // Checked in the reset phase, the earliest point a subscriber can observe, so the old calls
    // must be gone before the first handler runs.
    stages.OnStageSpawning().Subscribe(&fired, [&](int, const game::StageConfig&) {
        EXPECT_EQ(tweens.ActiveCount(), 0u) << "stopped before the reset phase";
    });
    stages.OnStageFinishing().Subscribe(&fired, [&](int, bool) { EXPECT_EQ(tweens.ActiveCount(), 0u); });
    // These calls are started from inside the public events. They must outlive the event that
    // started them, which fails if the stopping happens after the handlers.
    stages.OnStageSpawned().Subscribe(&fired, [&](int, const game::StageConfig&) { later("spawn handler"); });
    stages.OnStageFinished().Subscribe(&fired, [&](int, bool) { later("finish handler"); });

    later("before the finish");
    stages.FinishStageFailure(0.0f);
    // Twelve frames run past the 0.1 s delay, so a call that wrongly survived the finish would
    // have logged its name by now.
    for (int i = 0; i < 12; ++i)
        f.Frame();
    later("before the spawn");
    // After a failure the number is unchanged, so this spawns the same stage again.
    stages.SpawnCurrentStage();
    for (int i = 0; i < 12; ++i)
        f.Frame();
    // Neither "before" entry may appear: both were pending when the finish or the spawn came and
    // were stopped by it.
    EXPECT_EQ(fired, (std::vector<std::string>{"finish handler", "spawn handler"}));
}

// Samples the service and the store from inside the finish event, where their state differs from
// what it is once the call returns. The -1 in idDuringEvent means the handler has not run.
struct FinishProbe {
    game::IStagesService* stages = nullptr;
    engine::Prefs* prefs = nullptr;
    int idDuringEvent = -1;
    int storedDuringEvent = -1;
    // The -1 fallback makes a key that is absent during the event distinguishable from a stored
    // stage 0.
    void OnFinished(int, bool) {
        idDuringEvent = stages->CurrentStageId();
        storedDuringEvent = prefs->GetInt("CurrentStage", -1);
    }
};

// Pins the order inside a win: handlers run first and still see the finished stage as current,
// then the number advances and is stored. Handlers that use the current number, for instance to
// work out a reward, depend on this.
TEST(StagesService, SuccessRaisesTheFinishedNumberThenStoresTheNext) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    FinishProbe probe{&f.Stages(), f.prefsStore};
    f.Stages().OnStageFinished().Subscribe(&probe, &FinishProbe::OnFinished);
    test::EventRecorder<int, bool> finished(f.Stages().OnStageFinished());
    f.Stages().StartCurrentStage();
    f.Stages().FinishStageSuccess(0.0f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last(), std::make_tuple(0, true));
    // Seeing 0 here also proves that the handler ran, which gives the -1 checked next its meaning
    // of "nothing stored yet".
    EXPECT_EQ(probe.idDuringEvent, 0);
    EXPECT_EQ(probe.storedDuringEvent, -1);
    EXPECT_EQ(f.Stages().CurrentStageId(), 1);
    EXPECT_EQ(f.prefsStore->GetInt("CurrentStage", -1), 1);
    EXPECT_EQ(f.Stages().CurrentStage().stageScene, "S1");
    // The finished state outlasts the advance: the current number is already 1, but stage 1 has
    // not been spawned.
    EXPECT_TRUE(f.Stages().IsStageFinished());
}

// A win's reward and the next stage reach the file in one commit: whenever the file changes, it holds
// both or neither, so a kill can never leave a paid stage to be played (and paid) again.
TEST(StagesService, AWinStoresItsRewardAndTheNextStageInOneCommit) {
    // Declared before the fixture so that it is destroyed after it; the store has then released
    // its file by the time the folder is removed.
    test::TempDir dir;
    const auto path = dir / "prefs.sqlite3";
    auto store = std::make_unique<engine::SqlitePrefs>(path);
    // Taken before the move, because ownership of the store passes to the fixture.
    engine::SqlitePrefs* prefs = store.get();
    GameFixture f(MakeStages(3), {}, std::move(store));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    // Stands in for the gold service, which pays from its handler of the finish.
    f.Stages().OnStageFinished().Subscribe(prefs, [prefs](int, bool) { prefs->SetInt("Gold_Amount", 150); });
    // One pair of stage number and gold for each write notification, as read back from the file.
    std::vector<std::pair<int, int>> fileStates;
    // Opens the file a second time, for reading. A separate connection sees only committed data,
    // so a value still waiting in the writer's transaction would read as 0 here.
    prefs->OnWritten().Subscribe(&fileStates, [&](const std::string&, const engine::PrefValue&) {
        const engine::SqlitePrefs file(path, engine::SqlitePrefs::Options::ForReading());
        fileStates.emplace_back(file.GetInt("CurrentStage", 0), file.GetInt("Gold_Amount", 0));
    });
    f.Stages().StartCurrentStage();
    f.Stages().FinishStageSuccess(0.0f);
    // Without this check the loop below would pass when no write was ever reported.
    ASSERT_FALSE(fileStates.empty());
    // Stage 0 was won, so the whole result is (1, 150). A pair such as (0, 150) would be a paid
    // stage that can be played again.
    for (const auto& state : fileStates)
        EXPECT_EQ(state, std::make_pair(1, 150)) << "the file held one half of the stage's result";
}

// A failure still raises the event, but it neither moves the number nor creates the key. HasKey is
// used because reading a number could not tell a missing key from a stored fallback value.
TEST(StagesService, FailureStoresNothing) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    test::EventRecorder<int, bool> finished(f.Stages().OnStageFinished());
    f.Stages().FinishStageFailure(0.0f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last(), std::make_tuple(0, false));
    EXPECT_EQ(f.Stages().CurrentStageId(), 0);
    EXPECT_FALSE(f.prefsStore->HasKey("CurrentStage"));
}

// Two finish calls made back to back, each with its outcome and its delay in seconds. The first
// one is expected to decide the result.
struct FinishCase {
    const char* name;
    bool firstSuccess;
    float firstDelay;
    bool secondSuccess;
    float secondDelay;
};

class SecondFinish : public ::testing::TestWithParam<FinishCase> {};

// The first finish claims the stage as soon as it is called, even while its delay is still
// running, and the second one is dropped rather than queued.
TEST_P(SecondFinish, IsIgnoredAfterAFinishOrWhileOneIsWaiting) {
    const FinishCase c = GetParam();
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    test::EventRecorder<int, bool> finished(f.Stages().OnStageFinished());
    auto finish = [&](bool success, float delay) {
        success ? f.Stages().FinishStageSuccess(delay) : f.Stages().FinishStageFailure(delay);
    };
    finish(c.firstSuccess, c.firstDelay);
    finish(c.secondSuccess, c.secondDelay);
    // 200 frames of 0.02 s make 4 s, well past the longest delay of 1 s, so a second finish that
    // had been accepted would have fired by now.
    for (int i = 0; i < 200; ++i)
        f.Frame(0.02f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(std::get<1>(finished.Last()), c.firstSuccess);
    // Only a win advances the number, so the id confirms which of the two calls took effect.
    EXPECT_EQ(f.Stages().CurrentStageId(), c.firstSuccess ? 1 : 0);
}

// In the last case the ignored win has the shorter delay, 0.1 s against 0.5 s. It would fire first
// if both were kept, so the case shows that call order decides and not the time of expiry.
INSTANTIATE_TEST_SUITE_P(StagesService, SecondFinish,
                         ::testing::Values(FinishCase{"WinThenLose", true, 0.0f, false, 0.0f},
                                           FinishCase{"LoseThenWin", false, 0.0f, true, 0.0f},
                                           FinishCase{"WinThenDelayedLose", true, 0.0f, false, 1.0f},
                                           FinishCase{"WaitingWinThenLose", true, 1.0f, false, 0.0f},
                                           FinishCase{"WaitingLoseThenDelayedWin", false, 0.5f, true, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The delay counts from the call in frame time. 0.25 and 1.5 have exact binary values, so adding
// up the steps brings no rounding that could move the finish to a neighbouring frame.
TEST(StagesService, DelayedSuccessResolvesOnTheFirstTickAtOrPastItsDelay) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    test::EventRecorder<int, bool> finished(f.Stages().OnStageFinished());
    f.Stages().FinishStageSuccess(1.5f);
    EXPECT_EQ(finished.Count(), 0u);
    // 0.25 s frames: 1.25 s is short of the delay, 1.5 s reaches it.
    for (int i = 0; i < 5; ++i)
        f.Frame(0.25f);
    EXPECT_EQ(finished.Count(), 0u);
    f.Frame(0.25f);
    ASSERT_EQ(finished.Count(), 1u);
    EXPECT_EQ(finished.Last(), std::make_tuple(0, true));
    EXPECT_EQ(f.Stages().CurrentStageId(), 1);
}

// The delay runs on scaled time, so a paused game holds a waiting finish without losing it.
TEST(StagesService, DelayedFinishStandsStillAtTimeScaleZero) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    test::EventRecorder<int, bool> finished(f.Stages().OnStageFinished());
    f.Stages().FinishStageFailure(0.5f);
    f.engine.GetTime().SetTimeScale(0.0f);
    // 100 frames of 0.1 s are 10 s unscaled, twenty times the delay, and none of it may count.
    for (int i = 0; i < 100; ++i)
        f.Frame(0.1f);
    EXPECT_EQ(finished.Count(), 0u);
    f.engine.GetTime().SetTimeScale(1.0f);
    // Six frames give 0.6 s for a delay of 0.5 s. The spare frame keeps the test independent of
    // how sums of 0.1 round.
    for (int i = 0; i < 6; ++i)
        f.Frame(0.1f);
    EXPECT_EQ(finished.Count(), 1u);
}

// No frame runs after the skip, so the whole sequence has to happen inside the call. The skipped
// event carries the old number, the new number is stored before its spawn is announced, and the
// progress reset comes last.
TEST(StagesService, SkipRaisesSkippedStoresAndSpawnsWithinTheCall) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    f.Frame();
    std::vector<std::string> order;
    f.Stages().OnStageSkipped().Subscribe(&order,
                                          [&](int id) { order.push_back("skipped " + std::to_string(id)); });
    // Reads the store from inside the handler; checking it after the call would not show whether
    // storing came before the spawn.
    f.Stages().OnStageSpawned().Subscribe(&order, [&](int id, const game::StageConfig& s) {
        order.push_back("spawned " + std::to_string(id) + " " + s.stageScene + " stored " +
                        std::to_string(f.prefsStore->GetInt("CurrentStage", -1)));
    });
    f.Stages().OnStageProgressChanged().Subscribe(
        &order, [&](float p) { order.push_back("progress " + std::to_string(p)); });
    f.Stages().SkipCurrentStage();
    EXPECT_EQ(order, (std::vector<std::string>{"skipped 0", "spawned 1 S1 stored 1", "progress 0.000000"}));
}

// Values outside 0 to 1 are passed on without clamping. No frame is run, so the progress reset of
// the first spawn does not add to the count of three.
TEST(StagesService, UpdateProgressPassesAnyValue) {
    GameFixture f(MakeStages(1));
    ASSERT_TRUE(f.Compose());
    test::EventRecorder<float> progress(f.Stages().OnStageProgressChanged());
    for (float v : {-3.0f, 0.5f, 7.25f})
        f.Stages().UpdateProgress(v);
    ASSERT_EQ(progress.Count(), 3u);
    EXPECT_EQ(std::get<0>(progress.Calls()[0]), -3.0f);
    EXPECT_EQ(std::get<0>(progress.Calls()[2]), 7.25f);
}

TEST(StagesService, StageScenesAreSwappedAndTheLoadedOneBecomesActive) {
    GameFixture f(MakeStages(2));
    ASSERT_TRUE(f.Compose());
    auto& scenes = f.engine.GetScenes();
    // The address of the scene manager serves as the subscriber key, and the same key removes the
    // handler further down.
    f.Stages().OnStageSpawned().Subscribe(&scenes, [&](int, const game::StageConfig&) {
        // The load is only requested when the spawn is announced.
        EXPECT_EQ(scenes.GetSceneByName("S0"), nullptr);
    });
    f.Frame();  // spawn requests S0; the load completes at the scene step of the same frame
    // The handler expects S0 to be absent. It must go before stage 1 is spawned, because S0 is
    // still loaded at that moment and the expectation would fail.
    f.Stages().OnStageSpawned().Unsubscribe(static_cast<const void*>(&scenes));
    ASSERT_NE(scenes.GetSceneByName("S0"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("S0"));
    f.Stages().FinishStageSuccess(0.0f);
    // The win only advanced the number; it takes this call to request S1 and the removal of S0,
    // which the next frame carries out.
    f.Stages().SpawnCurrentStage();
    f.Frame();
    EXPECT_EQ(scenes.GetSceneByName("S0"), nullptr);
    ASSERT_NE(scenes.GetSceneByName("S1"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByName("S1"));
}

// A stage with an empty scene name unloads the previous scene and loads none. The service must
// then remember that nothing is loaded, or the following spawn would ask for S0 to be unloaded
// again.
TEST(StagesService, AStageWithoutASceneDoesNotUnloadTheOldSceneTwice) {
    auto stages = MakeStages(3);
    stages[1].stageScene.clear();
    GameFixture f(std::move(stages));
    ASSERT_TRUE(f.Compose());
    // Starts after composition, so only messages from the frames and skips below are counted.
    engine::LogCapture log;
    auto& scenes = f.engine.GetScenes();
    f.Frame();
    ASSERT_NE(scenes.GetSceneByName("S0"), nullptr);
    f.Stages().SkipCurrentStage();  // stage 1 has no scene: S0 goes
    f.Frame();
    EXPECT_EQ(scenes.GetSceneByName("S0"), nullptr);
    f.Stages().SkipCurrentStage();  // stage 2: nothing left to unload
    f.Frame();
    ASSERT_NE(scenes.GetSceneByName("S2"), nullptr);
    // Scene lookups look the same whether or not a redundant unload was requested, so the log is
    // checked as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST(StagesService, SpawnTwiceInOneFrameLeavesOnlyTheLastScene) {
    GameFixture f(MakeStages(3));
    ASSERT_TRUE(f.Compose());
    auto& scenes = f.engine.GetScenes();
    f.Frame();                      // S0 requested
    f.Stages().SkipCurrentStage();  // S1 requested before S0 finished loading
    f.Frame();
    EXPECT_EQ(scenes.GetSceneByName("S0"), nullptr);
    EXPECT_NE(scenes.GetSceneByName("S1"), nullptr);
}

}  // namespace
