/*
 * Drives the real EnemyService among fake services and checks which gate the rival picks in a row,
 * how gates change its crowd, and when it counts as arrived. Tests set the config, pool size and
 * stage values first, then call Compose, ShowRows and SpawnAndStart in that order. After that they
 * raise events on the fakes and place the foremost member with WalkTo, whose tick lets the service
 * react. The parameterized suites repeat this path over tables of gates, rates and expected
 * counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/run/CounterView.h"
#include "game/run/EnemyConfig.h"
#include "game/run/EnemyService.h"
#include "game/run/GateRules.h"
#include "game/run/GateView.h"
#include "game/shared/CharacterView.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeLightService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"
#include "tests/support/fakes/FakeZoomingService.h"

namespace {

using game::GateDefinition;
using game::GateType;

GateDefinition Def(GateType type, int value) {
    GateDefinition def;
    def.type = type;
    def.value = value;
    return def;
}

// Against a starting crowd of one, kPlus gives 11 and kMinus leaves nobody, since 1 - 5 is below
// zero.
const GateDefinition kPlus = Def(GateType::Add, 10);
const GateDefinition kMinus = Def(GateType::Subtract, 5);
// Negative, yet it leaves a crowd of one standing, so the rival's choice is the draw's alone.
const GateDefinition kMild = Def(GateType::Divide, 1);

/// Rival rows at z 90, 80, 70 (first gate at x 1.5, second at -1.5); the end point at z 50.
class EnemyFixture : public testing::Test {
protected:
    // Nothing is composed here, so a test body can still change the config, the pool size or the
    // stage before it calls Compose itself.
    void SetUp() override {
        installer->config.position = {0.0f, 0.0f, 100.0f};
        engine.GetTemplates().Register("Counter", [](engine::GameObject& root) {
            root.CreateChild("Label").AddComponent<engine::TextLabel3D>();
            root.AddComponent<game::CounterView>();
        });
        movement.end = {0.0f, 0.0f, 50.0f};
    }
    // The fakes fill the interfaces around the rival, and the installer adds the real service.
    // ASSERT needs a void function, and its failure returns from this helper alone, not from the
    // test.
    void Compose() {
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::ICharacterService>(characters);
        container.BindInstance<game::IZoomingService>(zooming);
        container.BindInstance<game::ILightService>(light);
        container.BindInstance<game::IClashingService>(clashing);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::EnemyService>();
        ASSERT_NE(service, nullptr);
    }
    /// Every rival gate shown with the definitions row by row (first, second).
    void ShowRows(const std::vector<std::pair<GateDefinition, GateDefinition>>& rows) {
        // Opposite gates lie in pairs: row r owns indices 2r and 2r + 1. With one row given,
        // indices 2 to 5 are hidden, so a test does not pick up definitions it did not ask for.
        // Three rows are the limit.
        for (std::size_t row = 0; row < rows.size(); ++row) {
            gates.ShowOpposite(2 * row, rows[row].first);
            gates.ShowOpposite(2 * row + 1, rows[row].second);
        }
        for (std::size_t i = 2 * rows.size(); i < gates.opposite.size(); ++i)
            gates.HideOpposite(i);
    }
    // Show the rows first: the rival has already chosen its first gate when this returns. A second
    // call respawns the rival.
    void SpawnAndStart() {
        stages.SpawnCurrentStage();
        gates.setup.Raise();
        stages.StartCurrentStage();
    }
    // The service works on the loop's update, not on the engine frame, so a full step needs both.
    void Tick() {
        engine.Frame(0.02f);
        loop.update.Raise();
    }
    /// Puts the foremost member on `z`, as if it had walked there.
    void WalkTo(float z) {
        // The foremost member's z decides whether a row is reached, so moving it alone is enough
        // to trigger gates and the arrival.
        game::CharacterView* first = service->FirstCharacter();
        ASSERT_NE(first, nullptr);
        first->GetTransform().SetPosition({0.0f, 0.0f, z});
        Tick();
    }
    game::GateView* Opposite(std::size_t i) const { return gates.opposite[i]; }

    // Members are destroyed in reverse order, so the container goes before the installer and the
    // fakes it was given, and the engine goes last.
    engine::Engine engine;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages{test::FakeStagesService::Finishing::AnnounceOnce};
    test::FakeGateService gates{engine, {10, 20, 30}, {90, 80, 70}};
    test::FakeMovementService movement{engine, {0.0f, 0.0f, 100.0f}};
    test::FakeCharacterService characters{engine};
    test::FakeZoomingService zooming;
    test::FakeLightService light;
    test::FakeClashingService clashing;
    std::unique_ptr<engine::RecordInstaller<game::EnemyConfig>> installer =
        test::TableInstaller<game::EnemyConfig>("EnemyInstaller");
    engine::Container container;
    game::EnemyService* service = nullptr;
};

TEST_F(EnemyFixture, ThePoolIsMadeOnceOnTheFirstTickWithOneMemberShown) {
    Compose();
    test::EventRecorder<> setup(service->OnSetupEnemies());
    EXPECT_TRUE(service->Characters().Empty());
    // No timer takes part: stopping them all, and a paused game, change nothing.
    engine.GetTweens().KillAll();
    engine.GetTime().SetTimeScale(0.0f);
    engine.Frame(0.02f);
    EXPECT_EQ(setup.Count(), 0u) << "an engine frame is not a tick";
    Tick();
    ASSERT_EQ(setup.Count(), 1u);
    EXPECT_EQ(service->Characters().Size(), 100u);
    EXPECT_EQ(characters.GetLivingCount(service->Characters()), 1);
    EXPECT_EQ(service->FirstCharacter(), service->Characters().ViewAt(0));
    SpawnAndStart();
    EXPECT_EQ(setup.Count(), 1u);
    EXPECT_EQ(service->Characters().Size(), 100u);
}

// A spawn does not wait for the tick to get its members, and the tick that follows must find the
// pool already made.
TEST_F(EnemyFixture, ASpawnBeforeTheFirstTickMakesThePoolAtOnce) {
    Compose();
    test::EventRecorder<> setup(service->OnSetupEnemies());
    stages.SpawnCurrentStage();
    EXPECT_EQ(setup.Count(), 1u);
    EXPECT_EQ(service->Characters().Size(), 100u);
    Tick();
    EXPECT_EQ(setup.Count(), 1u);
}

// The rival walks towards smaller z, so the groups run 90, 80, 70, with the first gate ahead of
// the second within a row.
TEST_F(EnemyFixture, RowsAreGroupedByZInTrackOrder) {
    Compose();
    SpawnAndStart();
    ASSERT_EQ(service->GateGroups().size(), 3u);
    for (std::size_t row = 0; row < 3; ++row) {
        ASSERT_EQ(service->GateGroups()[row].size(), 2u);
        EXPECT_EQ(service->GateGroups()[row][0], Opposite(2 * row));
        EXPECT_EQ(service->GateGroups()[row][1], Opposite(2 * row + 1));
    }
}

struct ChoiceCase {
    const char* name;
    float successRate;
    int pool;
    GateDefinition first, second;
    bool takesSecond;
};

class EnemyChoice : public EnemyFixture, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(EnemyChoice, PicksByTheRowAndTheRate) {
    const ChoiceCase& c = GetParam();
    installer->config.successRate = c.successRate;
    characters.poolSize = c.pool;
    Compose();
    ShowRows({{c.first, c.second}});
    SpawnAndStart();
    // With a rate of 0 or 1 chance has no say, so 20 repeated draws must agree; a single one could
    // pass by luck.
    for (int draw = 0; draw < 20; ++draw) {
        gates.triggered.Raise(kPlus);  // the player passing a gate draws again
        ASSERT_EQ(service->CurrentGate(), c.takesSecond ? Opposite(1) : Opposite(0))
            << c.name << " draw " << draw;
    }
    EXPECT_EQ(service->Position(), service->CurrentGate()->GetTransform().Position());
}

// The rate matters when the first gate is negative: a draw for the better one then takes the
// second, even if that is negative too. A positive first gate is kept at either rate. A pool below
// ten overrides the rate, so nine members take the better gate at rate 0 while ten stay with the
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyChoice,
    testing::Values(ChoiceCase{"never better, first negative", 0.0f, 100, kMild, kPlus, false},
                    ChoiceCase{"always better, first negative", 1.0f, 100, kMild, kPlus, true},
                    ChoiceCase{"never better, first positive", 0.0f, 100, kPlus, kMild, false},
                    ChoiceCase{"always better, first positive", 1.0f, 100, kPlus, kMild, false},
                    ChoiceCase{"both negative, always better", 1.0f, 100, kMild, kMild, true},
                    ChoiceCase{"a pool of nine always takes the better", 0.0f, 9, kMild, kPlus, true},
                    ChoiceCase{"a pool of ten follows the draw", 0.0f, 10, kMild, kPlus, false}));

TEST_F(EnemyFixture, ASeededDrawDecidesEveryChoiceAndTakesTheBetterGateAboutHalfTheTime) {
    Compose();
    ShowRows({{kMild, kPlus}});
    SpawnAndStart();
    // Seeding after the start makes the draws so far irrelevant. From here a choice must use up
    // exactly one value, or the reference generator with the same seed falls out of step.
    engine.GetRandom().Seed(42);
    engine::Random reference(42);
    int better = 0;
    for (int draw = 0; draw < 200; ++draw) {
        gates.triggered.Raise(kPlus);
        // A value below the rate means the better gate, here the second because kMild is negative.
        // The test leaves the config alone, so it also pins the default rate at 0.5.
        const bool expectBetter = reference.Value() < 0.5f;
        ASSERT_EQ(service->CurrentGate(), expectBetter ? Opposite(1) : Opposite(0)) << "draw " << draw;
        better += expectBetter ? 1 : 0;
    }
    EXPECT_GT(better, 70);
    EXPECT_LT(better, 130);
}

TEST_F(EnemyFixture, WalksRowByRowApplyingEachGateThenArrivesAtTheEndOnce) {
    installer->config.successRate = 1.0f;
    Compose();
    // With the rate at 1 the rival takes the plus of rows 0 and 1 and the doubling of row 2,
    // whichever side they stand on.
    ShowRows({{kMinus, kPlus}, {kPlus, kMinus}, {Def(GateType::Multiply, 2), kMinus}});
    SpawnAndStart();
    test::EventRecorder<> arrived(service->OnReachedEnd());
    WalkTo(95.0f);
    EXPECT_TRUE(characters.applied.empty());
    WalkTo(90.5f);  // within 1 along z
    ASSERT_EQ(characters.applied.size(), 1u);
    EXPECT_EQ(characters.applied[0], kPlus);
    // Applying a gate moves on to the next row in the same tick and picks a gate there.
    EXPECT_EQ(service->Index(), 1);
    EXPECT_EQ(service->CurrentGate(), Opposite(2));
    WalkTo(80.0f);
    WalkTo(70.0f);
    ASSERT_EQ(characters.applied.size(), 3u);
    EXPECT_EQ(characters.applied[2], Def(GateType::Multiply, 2));
    // Past the last row there is no gate left, and the target becomes the end point.
    EXPECT_EQ(service->CurrentGate(), nullptr);
    EXPECT_EQ(service->Position(), movement.end);
    WalkTo(60.0f);
    EXPECT_EQ(arrived.Count(), 0u);
    WalkTo(53.5f);  // the end point plus the end offset of 3, within 1
    EXPECT_EQ(arrived.Count(), 1u);
    EXPECT_FALSE(service->IsMoving());
    light.endRed.Raise();  // a finish ends the red light too; the rival stays arrived
    Tick();
    Tick();
    EXPECT_EQ(arrived.Count(), 1u);
}

TEST_F(EnemyFixture, RedLightStopsTheRivalAndNoGateIsAppliedUntilGreen) {
    installer->config.successRate = 1.0f;
    Compose();
    ShowRows({{kMinus, kPlus}});
    SpawnAndStart();
    light.triggerRed.Raise();
    EXPECT_FALSE(service->IsMoving());
    // The member stands right on the row, yet red light keeps both the gate and the row index as
    // they were.
    WalkTo(90.0f);
    Tick();
    EXPECT_TRUE(characters.applied.empty());
    EXPECT_EQ(service->Index(), 0);
    light.endRed.Raise();
    EXPECT_TRUE(service->IsMoving());
    // The member has not been moved since, so it is still in reach and the gate applies on the
    // first tick after green.
    Tick();
    EXPECT_EQ(characters.applied.size(), 1u);
}

TEST_F(EnemyFixture, GatesWithoutADefinitionAreNeitherTestedNorApplied) {
    installer->config.successRate = 0.0f;
    Compose();
    // row 0: the first gate was never shown, the second shows a positive gate; row 1: nothing shown
    gates.HideOpposite(0);
    gates.ShowOpposite(1, kPlus);
    gates.HideOpposite(2);
    gates.HideOpposite(3);
    gates.ShowOpposite(4, kMinus);
    gates.ShowOpposite(5, kPlus);
    SpawnAndStart();
    // Rate 0 normally keeps the first gate, but gate 0 holds no definition and drops out, which
    // leaves gate 1.
    EXPECT_EQ(service->CurrentGate(), Opposite(1));
    WalkTo(90.0f);
    ASSERT_EQ(characters.applied.size(), 1u);
    EXPECT_EQ(service->CurrentGate(), Opposite(2));  // walked through like open track
    WalkTo(80.0f);
    EXPECT_EQ(characters.applied.size(), 1u);
    EXPECT_EQ(service->Index(), 2);
    // a gate that once held a definition but is hidden in this stage is not applied either
    Opposite(4)->GetGameObject().SetActive(false);
    Opposite(5)->GetGameObject().SetActive(false);
    gates.triggered.Raise(kPlus);
    WalkTo(70.0f);
    EXPECT_EQ(characters.applied.size(), 1u);
    EXPECT_EQ(service->Position(), movement.end);
}

TEST_F(EnemyFixture, ARivalThatDiesOutCountsAsArrivedSoTheStageCanEnd) {
    Compose();
    ShowRows({{kMinus, kPlus}});
    SpawnAndStart();
    test::EventRecorder<> arrived(service->OnReachedEnd());
    engine::LogCapture log;
    Tick();
    EXPECT_EQ(arrived.Count(), 0u);
    // One member is the whole crowd here, so this empties it. The next tick reports the arrival
    // although nobody is near the end point, and later ticks do not repeat it.
    characters.KillCharacter(*service->FirstCharacter());
    Tick();
    EXPECT_EQ(arrived.Count(), 1u);
    EXPECT_TRUE(log.Contains("died out"));
    Tick();
    EXPECT_EQ(arrived.Count(), 1u);
}

TEST_F(EnemyFixture, ARivalKilledDuringRedLightArrivesOnceTheLightIsGreen) {
    Compose();
    SpawnAndStart();
    test::EventRecorder<> arrived(service->OnReachedEnd());
    light.triggerRed.Raise();
    characters.KillCharacter(*service->FirstCharacter());
    // A tick under red light holds the arrival back; the first tick after green must still deliver
    // it.
    Tick();
    EXPECT_EQ(arrived.Count(), 0u);
    light.endRed.Raise();
    Tick();
    EXPECT_EQ(arrived.Count(), 1u);
}

TEST_F(EnemyFixture, ASpawnResetsTheCrowdToOneMemberAndForgetsTheArrival) {
    installer->config.successRate = 1.0f;
    Compose();
    ShowRows({{kPlus, kMinus}});
    SpawnAndStart();
    WalkTo(90.0f);
    EXPECT_EQ(characters.GetLivingCount(service->Characters()), 11);
    test::EventRecorder<> arrived(service->OnReachedEnd());
    SpawnAndStart();
    EXPECT_EQ(characters.GetLivingCount(service->Characters()), 1);
    EXPECT_EQ(service->Index(), 0);
    EXPECT_TRUE(service->IsMoving());
    characters.KillCharacter(*service->FirstCharacter());
    Tick();
    EXPECT_EQ(arrived.Count(), 1u);
}

TEST_F(EnemyFixture, TheCounterScalesWithTheZoomFollowsTheFrontAndShowsTheLivingCount) {
    installer->config.successRate = 1.0f;
    Compose();
    ShowRows({{kPlus, kMinus}});
    // The steps of SpawnAndStart are spelled out so the counter can be checked between the setup,
    // where it is hidden, and the start, which shows it.
    stages.SpawnCurrentStage();
    gates.setup.Raise();
    game::CounterView* counter = service->Counter();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->IsShown());
    stages.StartCurrentStage();
    EXPECT_TRUE(counter->IsShown());
    zooming.step = 0.0f;
    Tick();
    // The scale falls from 50 at step 0 to 1 at step 1, and a step of 7 counts as 1.
    EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 50.0f);
    zooming.step = 1.0f;
    WalkTo(90.0f);
    EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 1.0f);
    zooming.step = 7.0f;  // clamped
    Tick();
    EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 1.0f);
    const engine::Vec3 front = service->FirstCharacter()->GetTransform().Position();
    // The counter floats 2 above the foremost member, and its text is the 1 + 10 left by the gate
    // at z 90.
    EXPECT_EQ(counter->GetTransform().Position(), front + engine::Vec3(0.0f, 2.0f, 0.0f));
    ASSERT_NE(counter->textMeshCached, nullptr);
    EXPECT_EQ(counter->textMeshCached->Text(), "11");
    clashing.started.Raise();
    EXPECT_FALSE(counter->IsShown());
}

}  // namespace

namespace {

struct PassCase {
    const char* name;
    int startCount;
    std::vector<std::pair<GateDefinition, GateDefinition>> rows;
    std::vector<int> living;  // after each row, by the gate rules
};

class EnemyPasses : public EnemyFixture, public testing::WithParamInterface<PassCase> {};

TEST_P(EnemyPasses, TheRivalsCountChangesExactlyAsThePlayersWouldThroughTheSameGate) {
    const PassCase& c = GetParam();
    installer->config.successRate = 1.0f;
    stages.stage.rivalStartCount = c.startCount;
    // Well above 78, the largest count in the table, so the pool does not limit the growth.
    characters.poolSize = 200;
    Compose();
    ShowRows(c.rows);
    SpawnAndStart();
    test::EventRecorder<const GateDefinition&> passed(service->OnGatePassed());
    ASSERT_EQ(characters.GetLivingCount(service->Characters()), c.startCount);
    const float rows[] = {90.0f, 80.0f, 70.0f};
    int expected = c.startCount;
    for (std::size_t row = 0; row < c.living.size(); ++row) {
        // Read before the walk, because passing the row already switches the service to its next
        // target.
        const GateDefinition taken = service->CurrentGate()->gateDef.value();
        WalkTo(rows[row]);
        // Two checks run side by side: the table against the rules, then the service against the
        // table. The floor at 0 is there because a subtraction can go below zero while a crowd
        // cannot.
        expected = std::max(0, game::gates::Apply(taken, expected));
        EXPECT_EQ(expected, c.living[row])
            << c.name << " row " << row << ": the table disagrees with the rules";
        EXPECT_EQ(characters.GetLivingCount(service->Characters()), c.living[row])
            << c.name << " row " << row;
        ASSERT_EQ(passed.Count(), row + 1) << c.name;
        EXPECT_EQ(std::get<0>(passed.Calls()[row]), taken) << c.name << " row " << row;
        if (c.living[row] == 0)
            break;
    }
}

// At rate 1 the second gate is taken when the first is negative. So 1 + 10 = 11, 11 + 15 = 26 and
// 26 * 3 = 78; 12 / 2 = 6, then 6 * 2 = 12; 4 - 4 = 0; and dividing 30 by 0 must leave 0 instead
// of failing.
INSTANTIATE_TEST_SUITE_P(
    Table, EnemyPasses,
    testing::Values(
        // a rival far ahead of any perfect run the player could make still grows by every plus
        PassCase{"grows past any share of a perfect run",
                 1,
                 {{Def(GateType::Add, 10), kMinus},
                  {Def(GateType::Add, 15), kMinus},
                  {Def(GateType::Multiply, 3), kMinus}},
                 {11, 26, 78}},
        PassCase{"starts with the stage's count",
                 12,
                 {{kMinus, Def(GateType::Divide, 2)}, {Def(GateType::Multiply, 2), kPlus}},
                 {6, 12}},
        PassCase{"is emptied by a gate that leaves nobody",
                 4,
                 {{Def(GateType::Subtract, 9), Def(GateType::Subtract, 4)}},
                 {0}},
        PassCase{"is emptied by a division by zero",
                 30,
                 {{Def(GateType::Divide, 0), Def(GateType::Divide, 0)}},
                 {0}}),
    [](const testing::TestParamInfo<PassCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so other characters
        // are replaced: "stage's count" becomes stage_s_count. The cast matters because isalnum is
        // undefined for negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

struct RateCase {
    const char* name;
    float recordRate;
    float stageRate;
    bool takesBetter;
};

class EnemyStageRate : public EnemyFixture, public testing::WithParamInterface<RateCase> {};

TEST_P(EnemyStageRate, TheStagesSuccessRateDecidesTheDrawOrLeavesItToTheRecord) {
    const RateCase& c = GetParam();
    installer->config.successRate = c.recordRate;
    stages.stage.rivalSuccessRate = c.stageRate;
    Compose();
    ShowRows({{kMild, kPlus}});
    SpawnAndStart();
    for (int draw = 0; draw < 20; ++draw) {
        gates.triggered.Raise(kPlus);
        ASSERT_EQ(service->CurrentGate(), c.takesBetter ? Opposite(1) : Opposite(0))
            << c.name << " draw " << draw;
    }
}

// Stage and record disagree in the first two cases, so the result shows that the stage wins. A
// stage rate of -1 means unset and leaves the record's rate in force, while 0 is a real rate and
// beats a record rate of 1.
INSTANTIATE_TEST_SUITE_P(Table, EnemyStageRate,
                         testing::Values(RateCase{"StageAlwaysBetter", 0.0f, 1.0f, true},
                                         RateCase{"StageNeverBetter", 1.0f, 0.0f, false},
                                         RateCase{"UnsetStageKeepsTheRecordsRate", 1.0f, -1.0f, true},
                                         RateCase{"UnsetStageKeepsTheRecordsZero", 0.0f, -1.0f, false}),
                         [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

TEST_F(EnemyFixture, EachStageStartsTheRivalWithItsOwnCount) {
    stages.stage.rivalStartCount = 7;
    Compose();
    SpawnAndStart();
    EXPECT_EQ(characters.GetLivingCount(service->Characters()), 7);
    // Changed after Compose, so the count has to be taken afresh at the spawn, and the six extra
    // members must go.
    stages.stage.rivalStartCount = 1;
    SpawnAndStart();
    EXPECT_EQ(characters.GetLivingCount(service->Characters()), 1);
}

}  // namespace
