/*
 * Plays whole clashes between a player crowd and a rival crowd, with fakes for the stage,
 * movement, crowds, camera and frame loop. A test composes the service, fills both crowds and
 * starts a stage through Crowds, then raises the two reachedEnd events and steps time with Tick.
 * Once both sides have arrived, the service announces the start, waits one second of game time and
 * lets members fall until the stage is won or lost. Compose has to come before Crowds so that the
 * service hears the stage being spawned. The last tests follow the duels in which falling members
 * meet, and the plain pairing of fall times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/run/ClashPairing.h"
#include "game/run/ClashingConfig.h"
#include "game/run/ClashingService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/SniperView.h"
#include "game/shared/StageConfig.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeEnemyService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

// Step of the simulated frames in seconds. Time checks allow one and a half steps, because events
// land on frame boundaries.
constexpr float kDt = 0.01f;

class ClashFixture : public testing::Test {
protected:
    void Compose() {
        // The stage conductor stops every timer of the game at its reset phase, before the clash clears.
        stages.OnStageSpawning().Subscribe(
            this, [this](int, const game::StageConfig&) { engine.GetTweens().KillAll(); });
        stages.OnStageFinishing().Subscribe(this, [this](int, bool) { engine.GetTweens().KillAll(); });
        // The handlers above are subscribed before the container makes the service, so the timers
        // are stopped before the service's own handlers run.
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::ICharacterService>(characters);
        container.BindInstance<game::IPlayerService>(player);
        container.BindInstance<game::IEnemyService>(enemy);
        container.BindInstance<game::ICameraService>(camera);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::ClashingService>();
        ASSERT_NE(service, nullptr);
        service->OnClashBegan().Subscribe(this, [this](int, int, int) { clashBegan = Now(); });
        stages.OnStageFinished().Subscribe(this, [this](int, bool) { finishedAt = Now(); });
    }
    // Needs a composed service, and the crowds must be in place before the spawn. Starting the
    // stage matters too, since the failure rule in Tick applies only while a stage is playing.
    void Crowds(int players, int enemies) {
        player.crowd = characters.MakeCrowd(players, 2);
        enemy.crowd = characters.MakeCrowd(enemies, 2);
        stages.SpawnCurrentStage();
        stages.StartCurrentStage();
    }
    double Now() const { return const_cast<engine::Engine&>(engine).GetTime().GameTime(); }
    /// One frame, with the player crowd's own rule: a playing stage fails once its crowd is gone.
    void Tick() {
        // The order counts: the frame moves time and runs the timers that are due, then the update
        // event follows, and the crowd is checked last. A death thus fails the stage in its own
        // frame, at the same game time.
        engine.Frame(kDt);
        loop.update.Raise();
        if (stages.IsStagePlaying() && !stages.IsStageFinished() &&
            characters.GetLivingCount(player.crowd) == 0)
            stages.FinishStageFailure(0.0f);
    }
    void RunFor(float seconds) {
        // Rounded and not cut off: 1.05 / 0.01 in floats may come out just under 105, and
        // truncating would lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i)
            Tick();
    }
    int Living(const game::CrowdMap& crowd) { return characters.GetLivingCount(crowd); }

    engine::Engine engine;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages{test::FakeStagesService::Finishing::AnnounceOnce};
    test::FakeMovementService movement{engine, {0.0f, 0.0f, 100.0f}};
    test::FakeCharacterService characters{engine};
    test::FakePlayerService player;
    test::FakeEnemyService enemy;
    test::FakeCameraService camera;
    std::unique_ptr<engine::RecordInstaller<game::ClashingConfig>> installer =
        test::TableInstaller<game::ClashingConfig>("ClashingInstaller");
    // Declared after the engine and the fakes, so that it is destroyed before everything it is
    // bound to.
    engine::Container container;
    game::ClashingService* service = nullptr;
    // Game times of the two moments that give the length of a clash. Both stay at -1 until their
    // event arrives.
    double clashBegan = -1.0;
    double finishedAt = -1.0;
};

// `pairs` is the size of the smaller crowd: 5 against 3 gives 3 pairs and leaves 2 players
// standing. Equal crowds count as a loss, since 4 against 4 leaves nobody on the player's side.
struct ClashCase {
    int players, enemies;
    bool success;
    int playersStanding;
    int pairs;
};

class ClashOutcome : public ClashFixture, public testing::WithParamInterface<ClashCase> {};

TEST_P(ClashOutcome, TheResultIsFixedAtTheStartAndTheStageEndsAtItsMoment) {
    const ClashCase& c = GetParam();
    Compose();
    Crowds(c.players, c.enemies);
    engine::LogCapture log;
    test::EventRecorder<> started(service->OnStartedClashing());
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    // The second arrival announces the start and switches the camera at once, but isClashing stays
    // false during the second of waiting. The 1.05 s run below passes that wait with a small
    // margin.
    EXPECT_EQ(started.Count(), 1u);
    EXPECT_EQ(camera.states, (std::vector<std::string>{"Clashing"}));
    EXPECT_FALSE(service->isClashing());
    const double arrived = Now();
    RunFor(1.05f);
    ASSERT_TRUE(service->isClashing());
    EXPECT_NEAR(clashBegan - arrived, 1.0, 1.5 * kDt);
    const std::string line = "Players: " + std::to_string(c.players) +
                             "\nEnemies: " + std::to_string(c.enemies) +
                             "\n Count: " + std::to_string(c.pairs);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, line), 1);
    for (game::CharacterView* member : characters.all)
        EXPECT_EQ(member->gunCached->GetGameObject().ActiveSelf(), member->IsLiving());

    // Together with the 1.05 s before, this passes the latest possible end: 1 s of waiting and 4 s
    // of clash.
    RunFor(4.5f);
    ASSERT_EQ(stages.results, (std::vector<bool>{c.success}));
    EXPECT_FALSE(service->isClashing());
    EXPECT_EQ(Living(player.crowd), c.playersStanding);
    const double at = finishedAt - clashBegan;
    if (c.success) {
        EXPECT_NEAR(at, 4.0, 1.5 * kDt);  // maxDuration after the start
        // Checked on a win only. A lost stage ends with the last player's death and cancels the
        // rival falls still to come, so the number of rivals left is not fixed.
        EXPECT_EQ(Living(enemy.crowd), c.enemies - c.pairs);
    } else {
        EXPECT_GE(at, 1.0 - kDt);  // when the last player member fell, within the deaths' window
        EXPECT_LE(at, 4.0 + kDt);
    }
    for (game::CharacterView* member : characters.all)
        EXPECT_FALSE(member->gunCached->GetGameObject().ActiveSelf());
    // the deaths still pending when the stage failed were cancelled
    const int deaths = characters.deaths;
    RunFor(5.0f);
    EXPECT_EQ(characters.deaths, deaths);
}

INSTANTIATE_TEST_SUITE_P(Table, ClashOutcome,
                         testing::Values(ClashCase{5, 3, true, 2, 3}, ClashCase{4, 4, false, 0, 4},
                                         ClashCase{2, 6, false, 0, 2}));

TEST_F(ClashFixture, EqualCrowdsFailTheMomentTheLastPlayerMemberFalls) {
    Compose();
    Crowds(4, 4);
    double lastPlayerDeath = -1.0;
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    int living = 4;
    // The limit of 10 s ends the loop if the stage does not finish, so the test fails and does not
    // hang.
    while (stages.results.empty() && Now() < 10.0) {
        Tick();
        if (Living(player.crowd) != living) {
            living = Living(player.crowd);
            lastPlayerDeath = Now();
        }
    }
    EXPECT_EQ(stages.results, (std::vector<bool>{false}));
    // Exact equality is possible because Tick checks the crowd in the same frame in which the
    // death ran.
    EXPECT_DOUBLE_EQ(finishedAt, lastPlayerDeath);
}

TEST_F(ClashFixture, EitherArrivalOrderStartsOneClash) {
    Compose();
    Crowds(3, 1);
    test::EventRecorder<> started(service->OnStartedClashing());
    enemy.reachedEnd.Raise();
    // One arrival alone starts nothing, whichever side it is; the clash waits for both.
    EXPECT_EQ(started.Count(), 0u);
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();  // a second report starts nothing more
    EXPECT_EQ(started.Count(), 1u);
    RunFor(6.0f);
    EXPECT_EQ(stages.results, (std::vector<bool>{true}));
}

TEST_F(ClashFixture, AnEmptyRivalTableWinsAtThePlayersArrival) {
    Compose();
    Crowds(3, 0);
    // Clear removes the members themselves, unlike a crowd whose members are all dead. An empty
    // table is decided at the player's arrival, without waiting for the rival or for a frame.
    enemy.crowd.Clear();
    movement.reachedEnd.Raise();
    EXPECT_EQ(stages.results, (std::vector<bool>{true}));
}

TEST_F(ClashFixture, AnEmptyPlayerTableLosesAtTheRivalsArrival) {
    Compose();
    Crowds(0, 3);
    player.crowd.Clear();
    // No Tick runs here, so the loss comes from the service and not from the fixture's rule for a
    // crowd that is gone.
    enemy.reachedEnd.Raise();
    EXPECT_EQ(stages.results, (std::vector<bool>{false}));
}

TEST_F(ClashFixture, ARivalWithNobodyLeftLosesTheClash) {
    Compose();
    Crowds(2, 3);
    // The dead stay in the table, so this is not the empty case: the clash runs its full course
    // with no pairs, and both players are left standing.
    for (game::CharacterView* member : enemy.crowd.Views())
        enemy.crowd.Kill(*member);
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    RunFor(6.0f);
    EXPECT_EQ(stages.results, (std::vector<bool>{true}));
    EXPECT_EQ(Living(player.crowd), 2);
}

TEST_F(ClashFixture, ARivalThatNeverArrivesIsNoLongerAwaitedAfterTheWaitLimit) {
    installer->config.enemyWaitLimit = 5.0f;
    Compose();
    Crowds(4, 2);
    engine::LogCapture log;
    movement.reachedEnd.Raise();
    // 4.9 s lies just inside the limit of 5 s, and the next 0.2 s passes it. From then on the
    // rival counts as arrived, and 1 s of waiting plus 4 s of clash fit into the last 6 s.
    RunFor(4.9f);
    EXPECT_FALSE(service->EnemyFinished());
    RunFor(0.2f);
    EXPECT_TRUE(service->EnemyFinished());
    EXPECT_TRUE(log.Contains("not arrived in time"));
    RunFor(6.0f);
    EXPECT_EQ(stages.results, (std::vector<bool>{true}));
}

TEST_F(ClashFixture, AWaitForTheRivalEndsWithTheServiceThatStartedIt) {
    installer->config.enemyWaitLimit = 1.0f;
    // A container of the test's own, so that the service can be destroyed in the middle of its
    // wait.
    auto local = std::make_unique<engine::Container>();
    game::Game::BindFacilities(*local, engine);
    local->BindInstance<game::IPlayerLoop>(loop);
    local->BindInstance<game::IStagesService>(stages);
    local->BindInstance<game::IMovementService>(movement);
    local->BindInstance<game::ICharacterService>(characters);
    local->BindInstance<game::IPlayerService>(player);
    local->BindInstance<game::IEnemyService>(enemy);
    local->BindInstance<game::ICameraService>(camera);
    local->Install(*installer);
    ASSERT_TRUE(local->Compose());
    Crowds(4, 2);
    engine::LogCapture log;
    movement.reachedEnd.Raise();
    local.reset();
    // Only the engine's frames: the fakes' events still name the service that is gone.
    for (int i = 0; i < 120; ++i)
        engine.Frame(kDt);
    // 120 frames are 1.2 s, past the limit of 1 s, so a timer left behind would have written this
    // line by now.
    EXPECT_FALSE(log.Contains("not arrived in time"));
}

TEST_F(ClashFixture, TimeScaleZeroHoldsTheWaitAndTheDeaths) {
    Compose();
    Crowds(5, 3);
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    // At normal speed 1000 frames would be 10 s, longer than the wait and the clash together. With
    // game time frozen, neither may move on.
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 1000; ++i)
        Tick();
    EXPECT_FALSE(service->isClashing());
    engine.GetTime().SetTimeScale(1.0f);
    RunFor(1.05f);
    ASSERT_TRUE(service->isClashing());
    engine.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 1000; ++i)
        Tick();
    EXPECT_EQ(characters.deaths, 0);
    EXPECT_TRUE(stages.results.empty());
    engine.GetTime().SetTimeScale(1.0f);
    RunFor(4.1f);
    // Three pairs give three deaths on each side, with none lost or doubled by the pause. Time
    // stopped about 0.05 s into the clash, so 4.1 s covers the rest of its 4 s.
    EXPECT_EQ(characters.deaths, 6);
    EXPECT_EQ(stages.results, (std::vector<bool>{true}));
}

TEST_F(ClashFixture, ASpawnCancelsAWaitingClashAndClearsTheArrivals) {
    Compose();
    Crowds(5, 3);
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    RunFor(0.5f);
    // Half-way through the second of waiting. The spawn has to stop that timer and forget both
    // arrivals, or the old clash would break into the new stage.
    stages.SpawnCurrentStage();
    EXPECT_FALSE(service->PlayerFinished());
    EXPECT_FALSE(service->EnemyFinished());
    RunFor(6.0f);
    EXPECT_FALSE(service->isClashing());
    EXPECT_TRUE(stages.results.empty());
    EXPECT_EQ(characters.deaths, 0);
}

// The one ordering rule of the game: stopping every timer at a spawn or a finish happens before any
// handler of the public event starts one. The handlers here subscribe before the clash exists, so they
// would run first if the clash listened to the public events.
TEST_F(ClashFixture, TimersStartedByAnyHandlerOfASpawnOrAFinishOutliveTheClashsReset) {
    std::vector<std::string> fired;
    stages.OnStageSpawned().Subscribe(this, [&](int, const game::StageConfig&) {
        engine.GetTweens().DelayedCall(
            0.1f, [&] { fired.push_back("after spawn"); }, true);
    });
    stages.OnStageFinished().Subscribe(this, [&](int, bool) {
        engine.GetTweens().DelayedCall(
            0.1f, [&] { fired.push_back("after finish"); }, true);
    });
    Compose();
    Crowds(2, 2);
    // The first timer has to fire before Finish is called, because the finish stops whatever
    // timers are still running.
    RunFor(0.2f);
    stages.Finish(true);
    RunFor(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"after spawn", "after finish"}));
}

}  // namespace

namespace {

// The duels: the k-th player member to fall meets the k-th rival to fall; both shrink away where they
// met, and the members left standing were never drawn into a duel.
TEST_F(ClashFixture, MembersMeetTheirPartnersAndShrinkAwayWhereTheyMet) {
    Compose();
    Crowds(5, 3);
    // Players line up at z 0 and rivals at z 3, spread 0.3 apart in opposite directions along x.
    // Partners who meet half-way therefore meet at z 1.5.
    for (std::size_t i = 0; i < player.crowd.Size(); ++i)
        player.crowd.Views()[i]->transformCached->SetPosition({0.3f * static_cast<float>(i), 0.0f, 0.0f});
    for (std::size_t i = 0; i < enemy.crowd.Size(); ++i)
        enemy.crowd.Views()[i]->transformCached->SetPosition({-0.3f * static_cast<float>(i), 0.0f, 3.0f});
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    bool someoneRan = false;
    for (int i = 0, n = static_cast<int>(std::lround(5.5f / kDt)); i < n; ++i) {
        Tick();
        // Tick raises just the update event, so the duel tests raise the late one themselves,
        // after the frame's deaths and update are done.
        loop.late.Raise();
        for (game::CharacterView* member : characters.all)
            someoneRan = someoneRan || service->IsMeeting(*member);
    }
    ASSERT_EQ(stages.results, (std::vector<bool>{true}));
    EXPECT_TRUE(someoneRan);
    // The smaller crowd sets the number of duels, min(5, 3) = 3, and the pairing can still be read
    // after the stage is over.
    EXPECT_EQ(service->Pairing().EngagedCount(), 3u);
    int vanished = 0;
    for (game::CharacterView* member : characters.all) {
        const float scale = member->transformCached->LocalScale().x;
        if (member->IsDead()) {
            EXPECT_FLOAT_EQ(scale, 0.0f);
            ++vanished;
        } else {
            EXPECT_FLOAT_EQ(scale, 1.0f);
        }
    }
    EXPECT_EQ(vanished, 6);
    // Every fallen player member lies beside a fallen rival, half-way between the two crowds.
    for (game::CharacterView* fallen : player.crowd.Views()) {
        if (!fallen->IsDead())
            continue;
        // Measured to the nearest rival of all, because the test does not know who was paired with
        // whom. The large start value is replaced by the first real distance.
        float nearest = 1e9f;
        for (game::CharacterView* rival : enemy.crowd.Views())
            nearest = std::min(nearest, glm::distance(fallen->transformCached->Position(),
                                                      rival->transformCached->Position()));
        EXPECT_LT(nearest, 2.5f * game::ClashPairing::kMeetGap);
        EXPECT_NEAR(fallen->transformCached->Position().z, 1.5f, 0.1f);
    }
    // The two standing were left in their places.
    EXPECT_EQ(player.crowd.Views()[0]->transformCached->Position(), (engine::Vec3{0.0f, 0.0f, 0.0f}));
    // With three of five falling, members 0 and 1 are the ones left. Exact positions are compared,
    // since a duel must not have moved them at all.
    EXPECT_EQ(player.crowd.Views()[1]->transformCached->Position(), (engine::Vec3{0.3f, 0.0f, 0.0f}));
    // A new stage brings every member back to its size.
    stages.SpawnCurrentStage();
    for (game::CharacterView* member : characters.all)
        EXPECT_FLOAT_EQ(member->transformCached->LocalScale().x, 1.0f);
}

TEST_F(ClashFixture, AfterALostClashNoRivalLeftStandingIsStillInADuel) {
    Compose();
    Crowds(4, 4);
    movement.reachedEnd.Raise();
    enemy.reachedEnd.Raise();
    for (int i = 0, n = static_cast<int>(std::lround(5.5f / kDt)); i < n; ++i) {
        Tick();
        loop.late.Raise();
    }
    ASSERT_EQ(stages.results, (std::vector<bool>{false}));
    // Holds for the fallen and the standing alike: once the stage is lost, no duel may stay open,
    // even where the rival's own fall was cancelled.
    for (game::CharacterView* member : characters.all)
        EXPECT_FALSE(service->IsMeeting(*member));
    // Rivals whose fall the finish cancelled stand at full size.
    for (game::CharacterView* rival : enemy.crowd.Views()) {
        if (rival->IsLiving()) {
            EXPECT_FLOAT_EQ(rival->transformCached->LocalScale().x, 1.0f);
        }
    }
}

TEST(ClashPairing, TheEarliestFallOfEachSideMakeThePairs) {
    std::vector<float> player{3.0f, 1.0f, 2.0f};
    std::vector<float> rival{1.5f, 3.5f, 1.2f};
    std::vector<game::ClashPairing::Falls> pairs;
    // Each side is ordered by time on its own and then matched by rank: 1, 2, 3 against 1.2, 1.5,
    // 3.5. The order within the input lists does not matter.
    game::ClashPairing::PairFalls(player, rival, pairs);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].player, 1.0f);
    EXPECT_EQ(pairs[0].rival, 1.2f);
    EXPECT_EQ(pairs[1].player, 2.0f);
    EXPECT_EQ(pairs[1].rival, 1.5f);
    // First is the earlier time of a pair: here the rival falls at 1.5, before the player at 2.
    EXPECT_EQ(pairs[1].First(), 1.5f);
    EXPECT_EQ(pairs[2].player, 3.0f);
    EXPECT_EQ(pairs[2].rival, 3.5f);
}

}  // namespace
