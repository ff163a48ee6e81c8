/*
 * Checks how gates are laid out on two facing tracks, filled from a stage's definitions, moved,
 * triggered and faded. The first tests call the layout and rule functions directly with small
 * tables of numbers. The later ones compose the real service around fakes: a spawn hands over the
 * definitions, then the test sets the crowd's average position and ticks frames, and reads the
 * result from the gate views and recorded events. Configuration changes belong before Compose, and
 * spawning or reading gates after it. One fixture replaces the example configuration with the
 * authored content files.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/render/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IGateService.h"
#include "game/interfaces/IPlayerLoop.h"
#include "game/interfaces/IPlayerService.h"
#include "game/interfaces/IStagesService.h"
#include "game/run/GateConfig.h"
#include "game/run/GateLayout.h"
#include "game/run/GateRules.h"
#include "game/run/GateService.h"
#include "game/run/GateTemplate.h"
#include "game/run/GateView.h"
#include "game/run/MovementConfig.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/StageConfig.h"
#include "tests/game/run/CrowdTestHelpers.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakePlayerService.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using crowdtest::ExpectNear;
using engine::Vec3;
using game::GateConfig;
using game::GateDefinition;
using game::GateLayout;
using game::GateSlotPlacement;
using game::GateType;
using game::GateView;
using game::gates::kEmptySlot;

// Three player rows fit here, at z 10, 20 and 30, because the end z of 40 is exclusive. The
// rival's start of 100 is not a row itself: its rows begin one step nearer, at 90. Many expected
// numbers below rest on these values, so changing one breaks tests far from here.
GateConfig ExampleConfig() {
    GateConfig config;
    config.startPosition = {-1.5f, 0.2f, 10};
    config.endPosition = {1.5f, 0, 40};
    config.enemyStartPosition = {4, 0, 100};
    config.enemyEndPosition = {7, 0, 75};
    config.zDistance = 10;
    return config;
}

void ExpectSlot(const GateSlotPlacement& slot, float x, float z, float yRotation) {
    EXPECT_FLOAT_EQ(slot.x, x);
    EXPECT_FLOAT_EQ(slot.z, z);
    EXPECT_FLOAT_EQ(slot.yRotation, yRotation);
}

// Gates come in pairs: index 2 * row stands at the start x and 2 * row + 1 at the end x. So row 1
// is gates 2 and 3, at z 20 for the player and z 80 for the rival, whose gates are turned by 180
// degrees.
TEST(GateLayout, PlayerRowsStepUpAndRivalRowsStepDownFromOneStepBelowTheirStart) {
    const GateLayout layout = GateLayout::Build(ExampleConfig());
    ASSERT_EQ(layout.gates.size(), 6u);
    ASSERT_EQ(layout.oppositeGates.size(), 6u);
    const float playerZ[] = {10, 20, 30};
    const float rivalZ[] = {90, 80, 70};
    for (int row = 0; row < 3; ++row) {
        ExpectSlot(layout.gates[2 * row], -1.5f, playerZ[row], 0);
        ExpectSlot(layout.gates[2 * row + 1], 1.5f, playerZ[row], 0);
        ExpectSlot(layout.oppositeGates[2 * row], 4, rivalZ[row], 180);
        ExpectSlot(layout.oppositeGates[2 * row + 1], 7, rivalZ[row], 180);
    }
}

// The rival's rows step down from 90 until one lies below the end z of 75, which is 70, and
// further rows repeat that z. The player's track sets the number of rows, so five rows give ten
// gates on both sides even though the rival's distance holds only three.
TEST(GateLayout, RivalRowsStayOnTheLastRowOnceTheyPassTheirEnd) {
    GateConfig config = ExampleConfig();
    config.endPosition.z = 60;  // five player rows
    const GateLayout layout = GateLayout::Build(config);
    ASSERT_EQ(layout.oppositeGates.size(), 10u);
    const float rivalZ[] = {90, 80, 70, 70, 70};
    for (int row = 0; row < 5; ++row)
        EXPECT_FLOAT_EQ(layout.oppositeGates[2 * row].z, rivalZ[row]) << "row " << row;
}

// The loop condition is strict, so a start equal to the end gives zero rows. The rival's track is
// empty too, although its own start and end still lie 25 apart, because it follows the player's
// row count.
TEST(GateLayout, AnEndAtTheStartLaysNoRow) {
    GateConfig config = ExampleConfig();
    config.endPosition.z = config.startPosition.z;
    const GateLayout layout = GateLayout::Build(config);
    EXPECT_TRUE(layout.gates.empty());
    EXPECT_TRUE(layout.oppositeGates.empty());
}

// A step of 0 or below would never carry z up to the end. Both values must give an empty layout
// and exactly one error that mentions zDistance, and a fresh log capture in each pass keeps the
// two counts apart.
TEST(GateLayout, ANonPositiveStepIsReportedInsteadOfLoopingForever) {
    for (float step : {0.0f, -1.0f}) {
        engine::LogCapture log;
        GateConfig config = ExampleConfig();
        config.zDistance = step;
        const GateLayout layout = GateLayout::Build(config);
        EXPECT_TRUE(layout.gates.empty());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "zDistance"), 1);
    }
}

GateDefinition Still(int value) {
    GateDefinition def;
    def.value = value;
    return def;
}
GateDefinition Moving(int value) {
    GateDefinition def = Still(value);
    def.isMoving = true;
    return def;
}

/// Plays back scripted draws and counts them; runs out as 1 (never a random
/// skip).
struct ScriptedDraws {
    // Handed out in order, one for each call. A test that needs a skip late in the run must script
    // enough values, since the fallback of 1 is not below any skip rate up to 1.
    std::vector<float> values;
    // Goes on counting after the script has run out, so it gives the number of draws made and not
    // the number of values used.
    int calls = 0;
    float operator()() {
        const int i = calls++;
        return i < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(i)] : 1.0f;
    }
};

std::vector<int> Assign(int slots, const std::vector<GateDefinition>& defs, float skipRate,
                        ScriptedDraws& draws) {
    // The lambda holds the caller's object by reference, so its call count can be read after the
    // assignment. In the result, each slot has the index of its definition or kEmptySlot.
    return game::gates::AssignDefinitions(slots, defs, skipRate, [&] { return draws(); });
}

constexpr int E = kEmptySlot;

// A draw of 0 is the lowest possible, yet it must not skip at a rate of 0. The comparison is
// therefore strictly less than: 0 < 0 is false, and all three definitions are placed.
TEST(GateAssignment, WithNoSkipRateEveryDefinitionTakesTheNextSlot) {
    ScriptedDraws draws{{0.0f, 0.0f, 0.0f}};
    EXPECT_EQ(Assign(6, {Still(1), Still(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, 1, 2, E, E, E}));
    EXPECT_EQ(draws.calls, 3);  // slots with no definition left draw nothing
}

TEST(GateAssignment, NoDefinitionsLeavesEverySlotEmpty) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(4, {}, 0.5f, draws), (std::vector<int>{E, E, E, E}));
    EXPECT_EQ(draws.calls, 0);
}

// The two definitions that find no slot are dropped without an error, and the result is as long as
// the slot count, not the definition count.
TEST(GateAssignment, MoreDefinitionsThanSlotsShowsTheFirstOnes) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(4, {Still(1), Still(2), Still(3), Still(4), Still(5), Still(6)}, 0.0f, draws),
              (std::vector<int>{0, 1, 2, 3}));
}

TEST(GateAssignment, AMovingGateIsFollowedByExactlyOneEmptySlot) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(6, {Moving(1), Still(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, E, 1, 2, E, E}));
}

// Slots 0 to 4 each draw once, including 1 and 3, which are empty only because a moving gate
// stands before them. By slot 5 the definitions are used up, so it draws nothing and the count is
// 5, not 6.
TEST(GateAssignment, TwoMovingDefinitionsInARow) {
    ScriptedDraws draws;
    EXPECT_EQ(Assign(6, {Moving(1), Moving(2), Still(3)}, 0.0f, draws), (std::vector<int>{0, E, 1, E, 2, E}));
    EXPECT_EQ(draws.calls, 5);  // the empty slots after a moving gate still draw
}

// At a rate of 0.01 only the second draw, 0.005, is a skip. A skip uses up the slot but not the
// definition, so index 1 moves on from slot 1 to slot 2.
TEST(GateAssignment, ARandomSkipOffersTheSameDefinitionToTheNextSlot) {
    ScriptedDraws draws{{0.5f, 0.005f, 0.5f, 0.5f}};
    EXPECT_EQ(Assign(4, {Still(1), Moving(2), Still(3)}, 0.01f, draws), (std::vector<int>{0, E, 1, E}));
    // the moving definition was skipped at random, shown in slot 2, then slot 3
    // stays empty and the last definition no longer fits
}

// With a rate of 0.25, the draw 0.25 places the first definition and 0.2499 leaves slot 1 empty.
// The third draw is past the end of the script and returns 1, which places the second definition
// in slot 2.
TEST(GateAssignment, ADrawEqualToTheSkipRateIsNotASkip) {
    ScriptedDraws draws{{0.25f, 0.2499f}};
    EXPECT_EQ(Assign(3, {Still(1), Still(2)}, 0.25f, draws), (std::vector<int>{0, E, 1}));
}

// Four values are scripted because the fallback draw of 1 would not count as below the rate of 1
// and would show the gate. The one definition is never used up, so every slot draws.
TEST(GateAssignment, ASkipRateOfOneSkipsEverything) {
    ScriptedDraws draws{{0.0f, 0.3f, 0.99f, 0.999f}};
    EXPECT_EQ(Assign(4, {Still(1)}, 1.0f, draws), (std::vector<int>{E, E, E, E}));
    EXPECT_EQ(draws.calls, 4);
}

struct SweepCase {
    double gameTime;
    float speed;
    float expected;
};

class GateSweep : public testing::TestWithParam<SweepCase> {};

// The fraction runs from 0 to 1 and back, with a period of 2 in time times speed. At speed 3, a
// time of 0.5 gives 1.5, which is already on the way back and reads 0.5. At speed 1, 11.25 leaves
// 1.25 after whole periods and reads 0.75. Speed 0 stays at 0.
TEST_P(GateSweep, IsATriangleWaveBetweenBothEnds) {
    const SweepCase& c = GetParam();
    EXPECT_NEAR(game::gates::SweepFraction(c.gameTime, c.speed), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, GateSweep,
                         testing::Values(SweepCase{0.0, 3.0f, 0.0f}, SweepCase{1.0 / 6.0, 3.0f, 0.5f},
                                         SweepCase{1.0 / 3.0, 3.0f, 1.0f}, SweepCase{0.5, 3.0f, 0.5f},
                                         SweepCase{2.0 / 3.0, 3.0f, 0.0f}, SweepCase{10.25, 1.0f, 0.25f},
                                         SweepCase{11.25, 1.0f, 0.75f}, SweepCase{5.0, 0.0f, 0.0f}));

struct ReachCase {
    const char* name;
    Vec3 player;
    bool reached;
};

class GateReach : public testing::TestWithParam<ReachCase> {};

// The reach is the panel: triggerDistance either side across the track, the same along it.
TEST_P(GateReach, IsThePanelsWidthAcrossAndTheSameAlongTheTrack) {
    // The gate stands at x 0, z 10 with a trigger distance of 1. Each axis is compared on its own
    // and the limit is inclusive. The corner case at 0.8 and 0.8 tells this box from a circle: its
    // straight distance is about 1.13, yet it is within reach.
    const ReachCase& c = GetParam();
    EXPECT_EQ(game::gates::IsWithinReach({0, 0, 10}, c.player, 1.0f), c.reached) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, GateReach,
    testing::Values(ReachCase{"height does not count", {0, 50, 10}, true},
                    ReachCase{"inside the panel", {0.5f, 0, 10.5f}, true},
                    ReachCase{"one unit before it", {0, 0, 9}, true},
                    ReachCase{"a panel's corner is still the panel", {0.8f, 0, 10.8f}, true},
                    ReachCase{"at the panel's edge", {1.0f, 0, 10}, true},
                    ReachCase{"at its edge on the other side", {-1.0f, 0, 10}, true},
                    ReachCase{"just beside it", {1.01f, 0, 10}, false},
                    ReachCase{"too early", {0, 0, 8.9f}, false},
                    ReachCase{"already past", {0, 0, 11.1f}, false}),
    [](const testing::TestParamInfo<ReachCase>& info) { return "Case" + std::to_string(info.index); });

// Both gates of a row share one z, so a tie is normal and the lower index wins, giving the first
// gate of a pair. At 14, row 10 is 4 away and row 20 is 6 away, so the answer is 0; at 16 it turns
// to 2. An empty list gives -1, which callers must not use as an index.
TEST(GateClosest, NearestAlongTheTrackWithTiesToTheEarliest) {
    const std::vector<float> zs{10, 10, 20, 20, 30, 30};
    EXPECT_EQ(game::gates::ClosestIndex(zs, 0.0f), 0);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 14.0f), 0);
    // halfway between two rows: the first gate of the earlier row
    EXPECT_EQ(game::gates::ClosestIndex(zs, 15.0f), 0);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 16.0f), 2);
    EXPECT_EQ(game::gates::ClosestIndex(zs, 99.0f), 4);
    EXPECT_EQ(game::gates::ClosestIndex({}, 5.0f), -1);
}

GateDefinition Def(GateType type, int value, bool isMoving = false) {
    GateDefinition def;
    def.type = type;
    def.value = value;
    def.isMoving = isMoving;
    return def;
}

/// The real gate service and gate template in a real container. Rows at z 10, 20, 30 with gates at
/// x -1.5 and 1.5; rival rows at 90, 80, 70; no random skips unless a test asks.
class GateFixture : public testing::Test {
protected:
    // Tests change this config between SetUp and Compose. The zero skip rate makes the slot of
    // each definition predictable although the composed service draws its own random numbers.
    void SetUp() override {
        installer->config = ExampleConfig();
        installer->config.skipRate = 0.0f;
    }
    // Templates and materials are registered and all the interfaces bound before the container
    // composes, so that the gates can be built from them. The function must return void because
    // the ASSERT macros leave it with a plain return.
    void Compose() {
        game::GateTemplate::Register(engine.GetTemplates());
        game::GateTemplate::RegisterMaterials(assets);
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::ICharacterService>(characters);
        container.BindInstance<game::IPlayerService>(player);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::IGateService>();
        ASSERT_NE(service, nullptr);
    }
    // Replaces the whole gate list of the fake stage and then announces the stage. The service
    // answers during this call, so tests can read shown gates and labels without a tick.
    void Spawn(std::vector<GateDefinition> defs) {
        stages.stage.gates = std::move(defs);
        stages.SpawnCurrentStage();
    }
    // The engine frame comes first, so game time has already advanced when the service hears the
    // update. The sweep test relies on that order when it compares a gate with the current game
    // time. What the update changes on a view is drawn only by the next frame.
    void Tick() {
        engine.Frame(0.02f);
        loop.update.Raise();
    }
    // Usable only after Compose, since the service pointer is null until then. Even indices are
    // the first gate of a row and odd ones the second.
    GateView& Gate(std::size_t i) const { return *service->Gates()[i]; }
    GateView& Opposite(std::size_t i) const { return *service->OppositeGates()[i]; }
    static std::string Label(const GateView& gate) { return gate.textMesh->Text(); }

    // Members are built in the order written and destroyed in reverse. The engine comes first
    // because the assets reference below is taken from it, and the container is destroyed before
    // the engine and the fakes bound into it.
    engine::Engine engine;
    engine::Assets& assets = engine.GetAssets();
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeCharacterService characters;
    // Far behind the first row until a test moves it.
    test::FakePlayerService player{Vec3{0.0f, 0.0f, -100.0f}};
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::GateConfig>> installer =
        test::TableInstaller<game::GateConfig>("GateInstaller");
    game::IGateService* service = nullptr;
};

// The gates exist as soon as the container is composed, before any stage spawns. Both tracks stand
// at the start position's height of 0.2, although the end position and the rival's positions have
// a height of 0.
TEST_F(GateFixture, BothTracksAreBuiltOnceFromTheTemplateAndStartHidden) {
    Compose();
    ASSERT_EQ(service->Gates().size(), 6u);
    ASSERT_EQ(service->OppositeGates().size(), 6u);
    ExpectNear(Gate(0).GetTransform().Position(), {-1.5f, 0.2f, 10});
    ExpectNear(Gate(5).GetTransform().Position(), {1.5f, 0.2f, 30});
    ExpectNear(Opposite(0).GetTransform().Position(), {4, 0.2f, 90});
    ExpectNear(Opposite(5).GetTransform().Position(), {7, 0.2f, 70});
    // rival gates face the other way: their forward is -z
    ExpectNear(Opposite(2).GetTransform().Forward(), {0, 0, -1});
    ExpectNear(Gate(2).GetTransform().Forward(), {0, 0, 1});
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(Gate(i).IsShown());
        EXPECT_FALSE(Opposite(i).IsShown());
        EXPECT_FALSE(Gate(i).gateDef.has_value());
        ASSERT_NE(Gate(i).textMesh, nullptr);
        ASSERT_NE(Gate(i).rendererCached, nullptr);
        ASSERT_NE(Gate(i).effect, nullptr);
    }
}

TEST_F(GateFixture, TheRowsOfTheTrackAreItsPairsOfGatesNearestFirstShownOrNot) {
    Compose();
    // Only the first row shows a gate; the rows count all the same.
    Spawn({GateDefinition{}});
    ASSERT_EQ(service->RowCount(), 3);
    const float expected[] = {10.0f, 20.0f, 30.0f};
    for (int row = 0; row < 3; ++row) {
        EXPECT_FLOAT_EQ(service->RowZ(row), expected[row]) << "row " << row;
        EXPECT_FLOAT_EQ(service->GateAt(2 * static_cast<std::size_t>(row) + 1).position.z, expected[row])
            << "both gates of row " << row << " stand at its z";
    }
    // A row index outside 0 to RowCount() - 1 gives 0 instead of failing. A caller must check the
    // index itself, because 0 can also be a real place on the track.
    EXPECT_EQ(service->RowZ(-1), 0.0f);
    EXPECT_EQ(service->RowZ(3), 0.0f);
}

// The label is the symbol followed by the value. Add and multiply take the positive material,
// subtract and divide the negative one. Both tracks show the same definition at the same index,
// and slots 4 and 5 stay hidden because only four definitions were given.
TEST_F(GateFixture, ASpawnShowsTheDefinitionsOnBothTracksWithTheirSymbolAndLook) {
    Compose();
    test::EventRecorder<> setup(service->OnSetupGates());
    Spawn({Def(GateType::Add, 10), Def(GateType::Divide, 3), Def(GateType::Multiply, 2),
           Def(GateType::Subtract, 5)});
    EXPECT_EQ(setup.Count(), 1u);
    const char* labels[] = {"+10", "\u00F73", "x2", "-5"};
    const bool positive[] = {true, false, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Gate(i).IsShown());
        EXPECT_TRUE(Opposite(i).IsShown());
        EXPECT_EQ(Label(Gate(i)), labels[i]);
        EXPECT_EQ(Label(Opposite(i)), labels[i]);
        EXPECT_EQ(Gate(i).gateDef, Opposite(i).gateDef);
        const auto expected = assets.Find<engine::Material>(
            positive[i] ? game::GateTemplate::kPositiveMaterial : game::GateTemplate::kNegativeMaterial);
        EXPECT_EQ(Gate(i).rendererCached->SharedMaterial(), expected);
    }
    EXPECT_FALSE(Gate(4).IsShown());
    EXPECT_FALSE(Gate(5).IsShown());
}

TEST_F(GateFixture, SymbolsOfEveryType) {
    EXPECT_EQ(game::GateService::GetSymbol(GateType::Add), "+");
    EXPECT_EQ(game::GateService::GetSymbol(GateType::Subtract), "-");
    EXPECT_EQ(game::GateService::GetSymbol(GateType::Multiply), "x");
    EXPECT_EQ(game::GateService::GetSymbol(GateType::Divide), "\u00F7");
    // A value that matches none of the four cases gives an empty symbol, so the label of such a
    // gate would be its bare number.
    EXPECT_EQ(game::GateService::GetSymbol(static_cast<GateType>(7)), "");
}

TEST_F(GateFixture, AStageWithoutDefinitionsHidesEverythingAndStillAnnouncesTheSetup) {
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2)});
    // Created after the first spawn, so the count of 1 belongs to the empty stage alone.
    test::EventRecorder<> setup(service->OnSetupGates());
    Spawn({});
    EXPECT_EQ(setup.Count(), 1u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(Gate(i).IsShown());
    EXPECT_EQ(Gate(0).gateDef->value, 1);  // a hidden gate keeps what it showed last
}

// Three definitions fill all six slots: the moving ones take 0 and 2 and keep 1 and 3 empty, so
// the still one lands in 4. Slot 5 is hidden only because no definition is left.
TEST_F(GateFixture, MovingGatesLeaveTheNextSlotEmptyOnBothTracks) {
    Compose();
    Spawn({Def(GateType::Add, 1, true), Def(GateType::Add, 2, true), Def(GateType::Add, 3)});
    const bool shown[] = {true, false, true, false, true, false};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Gate(i).IsShown(), shown[i]) << i;
        EXPECT_EQ(Opposite(i).IsShown(), shown[i]) << i;
    }
    EXPECT_EQ(Label(Gate(4)), "+3");
}

TEST_F(GateFixture, ASkipRateOfOneShowsNothing) {
    installer->config.skipRate = 1.0f;
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2)});
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(Gate(i).IsShown());
}

// The gate stands at z 10. From 8.5 the crowd is 1.5 short of it and nothing happens, while from
// 9.2 it is 0.8 short and the gate fires. The mark on the gate keeps the following ticks from
// firing it again while the crowd stays in reach.
TEST_F(GateFixture, AGateTriggersOnceWhenTheCrowdComesWithinReach) {
    Compose();
    Spawn({Def(GateType::Add, 10), Def(GateType::Subtract, 5)});
    test::EventRecorder<const GateDefinition&> triggered(service->OnGateTriggered());
    player.average = {-1.5f, 0, 8.5f};
    Tick();
    EXPECT_EQ(triggered.Count(), 0u);
    player.average = {-1.5f, 3, 9.2f};  // height does not count
    Tick();
    ASSERT_EQ(triggered.Count(), 1u);
    EXPECT_EQ(std::get<0>(triggered.Last()), Def(GateType::Add, 10));
    EXPECT_TRUE(Gate(0).isTriggered);
    EXPECT_EQ(Gate(0).effect->PlayCount(), 1);
    EXPECT_FALSE(Gate(1).isTriggered);
    Tick();
    Tick();
    EXPECT_EQ(triggered.Count(), 1u);
    EXPECT_FALSE(Opposite(0).isTriggered);  // the rival's track is not tested here

    Spawn({Def(GateType::Add, 10), Def(GateType::Subtract, 5)});  // a new stage clears the mark
    EXPECT_FALSE(Gate(0).isTriggered);
    // The crowd has not moved from z 9.2, so the cleared gate fires on the very next tick and the
    // same recorder reaches 2.
    Tick();
    EXPECT_EQ(triggered.Count(), 2u);
}

// With a reach of 2, a crowd at x 0 is 1.5 from both gates, and the tie goes to the lower index.
// Taking one gate closes the whole row: at x 1.5 the crowd stands in line with gate 1 and still
// gets nothing. Without this, one crossing could apply both effects.
TEST_F(GateFixture, OneFingerTakesOneGateOfARowAndInTheExactMiddleTheFirst) {
    installer->config.triggerDistance = 2.0f;
    Compose();
    Spawn({Def(GateType::Add, 10), Def(GateType::Subtract, 5), Def(GateType::Add, 1), Def(GateType::Add, 2)});
    test::EventRecorder<const GateDefinition&> triggered(service->OnGateTriggered());
    player.average = {0, 0, 10};  // within reach of both
    Tick();
    ASSERT_EQ(triggered.Count(), 1u);
    EXPECT_EQ(std::get<0>(triggered.Last()).type, GateType::Add);
    // steering into the second gate while still within its reach takes nothing more
    for (float x = 0.0f; x <= 1.5f; x += 0.25f) {
        player.average = {x, 0, 10.5f};
        Tick();
    }
    EXPECT_EQ(triggered.Count(), 1u);
    EXPECT_FALSE(Gate(1).isTriggered);
    // the next row is open again
    player.average = {1.5f, 0, 20};
    Tick();
    ASSERT_EQ(triggered.Count(), 2u);
    EXPECT_TRUE(Gate(3).isTriggered);
}

TEST_F(GateFixture, AStillGateStandsAtItsRowPlaceAfterAMovingGateStoppedInItsSlot) {
    Compose();
    Spawn({Def(GateType::Add, 1, true)});  // slot 0 sweeps
    // Twenty ticks of 0.02 seconds let the sweep carry the gate well away from x -1.5 before it is
    // stopped. Otherwise the check for a return to its place would prove nothing.
    for (int frame = 0; frame < 20; ++frame)
        Tick();
    player.average = Gate(0).GetTransform().Position();
    Tick();
    ASSERT_TRUE(Gate(0).isTriggered);
    ASSERT_GT(std::abs(Gate(0).GetTransform().Position().x + 1.5f), 0.1f);  // it stopped off its place

    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2)});  // the next stage's slot 0 stands still
    ExpectNear(Gate(0).GetTransform().Position(), {-1.5f, 0.2f, 10});
    ExpectNear(Gate(1).GetTransform().Position(), {1.5f, 0.2f, 10});
    ExpectNear(Opposite(0).GetTransform().Position(), {4, 0.2f, 90});
    // The spawn itself has already put the gates back. This tick shows that the update does not
    // move a still gate to the place where the earlier moving one stopped.
    Tick();
    ExpectNear(Gate(0).GetTransform().Position(), {-1.5f, 0.2f, 10});
}

// At x 0 the crowd is 1.5 from both gates and the limit is inclusive, so this needs the config's
// default trigger distance to be below 1.5. The small z steps make sure some frames fall right
// beside the row.
TEST_F(GateFixture, PassingBetweenTwoGatesOutOfReachTriggersNeither) {
    Compose();
    Spawn({Def(GateType::Add, 10), Def(GateType::Subtract, 5)});
    test::EventRecorder<const GateDefinition&> triggered(service->OnGateTriggered());
    for (float z = 5.0f; z < 15.0f; z += 0.1f) {
        player.average = {0, 0, z};
        Tick();
    }
    EXPECT_EQ(triggered.Count(), 0u);
}

TEST_F(GateFixture, HiddenGatesNeitherTriggerNorMove) {
    Compose();
    Spawn({Def(GateType::Add, 10, true)});
    test::EventRecorder<const GateDefinition&> triggered(service->OnGateTriggered());
    // Standing on the hidden gate's exact centre rules out distance as the reason why nothing
    // fires.
    player.average = Gate(1).GetTransform().Position();  // the empty slot after the moving gate
    Tick();
    EXPECT_EQ(triggered.Count(), 0u);
}

// The position follows from the total game time, not from the time since the spawn. The row is 3
// wide from x -1.5, so a fraction of 0.5 puts the gate at x 0. Once triggered it keeps its x, even
// after the crowd has gone.
TEST_F(GateFixture, AMovingGateSweepsTheRowInPhaseWithGameTimeAndStopsWhenTriggered) {
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 1), Def(GateType::Multiply, 2, true)});
    const GateConfig& config = installer->config;
    for (int frame = 0; frame < 40; ++frame) {
        Tick();
        const float p = game::gates::SweepFraction(engine.GetTime().GameTime(), config.sideMoveSpeed);
        const Vec3 position = Gate(2).GetTransform().Position();
        ASSERT_NEAR(position.x, -1.5f + 3.0f * p, 1e-4f);
        ASSERT_FLOAT_EQ(position.z, 20.0f);
    }
    ExpectNear(Gate(0).GetTransform().Position(), {-1.5f, 0.2f, 10});  // still gates stay put
    player.average = Gate(2).GetTransform().Position();
    Tick();
    ASSERT_TRUE(Gate(2).isTriggered);
    const float stoppedX = Gate(2).GetTransform().Position().x;
    player.average = {0, 0, -100};
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(Gate(2).GetTransform().Position().x, stoppedX);
}

// Only z counts, so an x of 5 changes nothing, and hidden gates are found too, since no stage has
// been spawned. On the rival's side z 84 is 4 from the row at 80 and 6 from the row at 90, which
// gives index 2.
TEST_F(GateFixture, NearestGateAlongTheTrackOnEitherSide) {
    Compose();
    EXPECT_EQ(service->GetGate({0, 0, 15}), &Gate(0));  // halfway: first gate of the earlier row
    EXPECT_EQ(service->GetGate({5, 0, 16}), &Gate(2));
    EXPECT_EQ(service->GetGate({0, 0, 1000}), &Gate(4));
    EXPECT_EQ(service->GetOppositeGate({0, 0, 84}), &Opposite(2));
    EXPECT_EQ(service->GetOppositeGate({0, 0, 0}), &Opposite(4));
}

}  // namespace

namespace {

/// The authored gates and side limits, played straight down the track at a fixed x.
class AuthoredGates : public GateFixture {
protected:
    // Does not call the base SetUp, so none of the example numbers apply. The skip rate is set
    // after the file is read, as the authored value would otherwise leave random holes in the
    // rows. A failed read ends SetUp, and the test body is then not run.
    void SetUp() override {
        const std::string dir = CROWDLIGHT_CONTENT_DIR;
        const engine::DataResult gates = engine::ReadRecordFile(dir + "/run/gates.json", installer->config);
        ASSERT_TRUE(gates.ok) << gates.error;
        const engine::DataResult movement =
            engine::ReadRecordFile(dir + "/run/movement.json", movementConfig);
        ASSERT_TRUE(movement.ok) << movement.error;
        installer->config.skipRate = 0.0f;
    }
    /// Runs at the mover's speed, one frame at a time, from before the first row to past the last.
    std::vector<std::size_t> RunStraightAt(float x) {
        // Gates are listed in the order they were triggered, and by index within one frame. The
        // record of seen gates starts empty on each call, so a spawn must clear the marks first,
        // or gates from an earlier run would be reported again on the first frame.
        std::vector<std::size_t> taken;
        std::vector<bool> before(service->Gates().size(), false);
        // One frame's travel at 60 frames a second. The crowd is placed by hand, so this step is
        // independent of the 0.02 seconds that Tick passes to the engine. A step too long for the
        // gates' reach could jump over a row.
        const float step = movementConfig.forwardSpeed / 60.0f;
        for (float z = 0.0f; z < installer->config.endPosition.z + 5.0f; z += step) {
            player.average = {x, 0, z};
            Tick();
            for (std::size_t i = 0; i < service->Gates().size(); ++i)
                if (Gate(i).isTriggered && !before[i]) {
                    before[i] = true;
                    taken.push_back(i);
                }
        }
        return taken;
    }
    game::MovementConfig movementConfig;
};

}  // namespace

// The gap between the two gate centres equals twice the reach, so the panels touch in the middle
// with no gap and no overlap beyond the shared edge. With gates at -1.5 and 1.5, for instance, a
// reach of 1.5 would cover -3 to 3. Changing a gate position, the reach or the side limits in the
// content files can break this.
TEST_F(AuthoredGates, ThePanelsOfARowMeetAndCoverTheWholeWidthTheCrowdCanRun) {
    Compose();
    const GateConfig& config = installer->config;
    // the drawn panel is as wide as the gate reaches
    const engine::MeshRenderer* panel = Gate(0).rendererCached;
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->GetTransform().LossyScale().x, 2.0f * config.triggerDistance, 1e-4f);
    EXPECT_NEAR(config.endPosition.x - config.startPosition.x, 2.0f * config.triggerDistance, 1e-4f);
    EXPECT_LE(config.startPosition.x - config.triggerDistance, movementConfig.minX);
    EXPECT_GE(config.endPosition.x + config.triggerDistance, movementConfig.maxX);

    const std::size_t rows = service->Gates().size() / 2;
    const std::vector<GateDefinition> defs(rows * 2, Def(GateType::Add, 1));
    const float middle = (config.startPosition.x + config.endPosition.x) * 0.5f;
    struct Lane {
        float x;
        std::size_t gateOfRow;
    };
    // the exact middle, where "hold to run" without steering goes, takes the first gate of each row
    const Lane lanes[] = {
        {movementConfig.minX, 0}, {config.startPosition.x, 0}, {middle - 0.01f, 0},     {middle, 0},
        {middle + 0.01f, 1},      {config.endPosition.x, 1},   {movementConfig.maxX, 1}};
    for (const Lane& lane : lanes) {
        SCOPED_TRACE(testing::Message() << "running at x " << lane.x);
        // Spawning again for each lane clears the marks of the previous run. There are as many
        // definitions as slots and none of them moves, so every row offers both gates.
        Spawn(defs);
        const std::vector<std::size_t> taken = RunStraightAt(lane.x);
        // One gate for each row: fewer would mean that the crowd slipped past a row, more that a
        // row gave both its gates.
        ASSERT_EQ(taken.size(), rows);
        for (std::size_t row = 0; row < rows; ++row)
            EXPECT_EQ(taken[row], row * 2 + lane.gateOfRow) << "row " << row;
    }
}

namespace {

// Rows far down the track fade out with their distance instead of piling up into a column under the
// top bar; as the crowd comes nearer they come back whole, number and all. The last row stands at z 30.
TEST_F(GateFixture, FarRowsFadeWithTheirDistanceAndComeBackWholeAsTheCrowdNears) {
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2), Def(GateType::Add, 3), Def(GateType::Add, 4),
           Def(GateType::Add, 5), Def(GateType::Add, 6)});
    const GateView& last = Gate(4);
    // Starts below any possible share, so that the first pass is accepted even when nothing of the
    // row is drawn.
    float previous = -1.0f;
    // The distances to the last row are 130, 42, 38, 34 and 30. The share drawn must grow at every
    // step, so the fade has to be still under way at 34 and finished by 30.
    for (const float crowdZ : {-100.0f, -12.0f, -8.0f, -4.0f, 0.0f}) {
        SCOPED_TRACE(crowdZ);
        player.average = Vec3{0.0f, 0.0f, crowdZ};
        Tick();
        Tick();  // the gate draws its new look in the frame after it hears the distance
        EXPECT_GT(last.Kept(), previous) << "the nearer the crowd, the more of the row is drawn";
        EXPECT_FLOAT_EQ(last.textMesh->GetColor().a, last.Kept()) << "its number with it";
        previous = last.Kept();
    }
    EXPECT_EQ(previous, 1.0f) << "thirty units ahead a row stands whole";
    player.average = Vec3{0.0f, 0.0f, -100.0f};
    Tick();
    Tick();
    EXPECT_EQ(Gate(0).Kept(), 0.0f) << "a row over a hundred units ahead is not drawn";
    EXPECT_EQ(Gate(0).textMesh->GetColor().a, 0.0f);
    player.average = Vec3{0.0f, 0.0f, -8.0f};
    // One tick is enough here because only the computed share is read. The label's colour, which
    // follows a frame later, is not checked.
    Tick();
    // The row at 20 is 28 ahead and whole, while the row at 30 is 38 ahead and partly faded.
    EXPECT_EQ(Gate(2).Kept(), 1.0f);
    EXPECT_LT(Gate(4).Kept(), 1.0f) << "of two rows ahead, the farther one fades first";
    EXPECT_GT(Gate(4).Kept(), 0.0f);
}

}  // namespace

namespace {

// The rival's rows fade with their distance from the player's crowd, as the player's own far rows do:
// seen from behind the crowd they would otherwise pile up on the horizon. Its nearest row stands at 70.
TEST_F(GateFixture, TheRivalsFarRowsFadeWithTheirDistanceFromThePlayersCrowd) {
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2), Def(GateType::Add, 3), Def(GateType::Add, 4),
           Def(GateType::Add, 5), Def(GateType::Add, 6)});
    const GateView& nearest = Opposite(4);
    const GateView& farthest = Opposite(0);
    float previous = -1.0f;
    // The nearest rival row is 70, 40, 35 and 25 ahead in turn, while the farthest, at z 90, is
    // still 45 ahead at the last step. An x of 0 keeps the crowd out of reach of the player's own
    // gates as it passes them.
    for (const float crowdZ : {0.0f, 30.0f, 35.0f, 45.0f}) {
        SCOPED_TRACE(crowdZ);
        player.average = Vec3{0.0f, 0.0f, crowdZ};
        Tick();
        Tick();
        EXPECT_GT(nearest.Kept(), previous) << "the nearer the crowd, the more of the row is drawn";
        EXPECT_FLOAT_EQ(nearest.textMesh->GetColor().a, nearest.Kept()) << "its number with it";
        previous = nearest.Kept();
    }
    EXPECT_EQ(previous, 1.0f) << "twenty-five units ahead the rival's row stands whole";
    EXPECT_LT(farthest.Kept(), nearest.Kept()) << "the farther row fades first";
    player.average = Vec3{0.0f, 0.0f, 0.0f};
    Tick();
    Tick();
    EXPECT_EQ(nearest.Kept(), 0.0f) << "seventy units ahead it is not drawn";
}

// A passed gate's number rises beside the crowd, towards the track's middle, clear of the counter over
// the crowd's centre, whichever half of the gate the crowd ran through.
TEST_F(GateFixture, APassedGatesNumberRisesBesideTheCrowdTowardsTheMiddle) {
    Compose();
    Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2)});
    struct Case {
        std::size_t gate;
        float crowdX;
    };
    // Each gate is crossed at two places. For gate 1 these are x 1.2 and 2.0, on either side of
    // its centre at 1.5, so a number placed relative to the gate and not to the crowd would fail.
    for (const Case c : {Case{0, -1.5f}, Case{0, -0.8f}, Case{1, 1.2f}, Case{1, 2.0f}}) {
        SCOPED_TRACE(c.crowdX);
        Spawn({Def(GateType::Add, 1), Def(GateType::Add, 2)});
        GateView& gate = Gate(c.gate);
        // Puts the crowd level with the row, so that only the sideways distance decides. The
        // largest is 0.7, from -0.8 to the gate at -1.5, and must be within the default reach.
        player.average = Vec3{c.crowdX, 0.0f, gate.GetTransform().Position().z};
        Tick();
        Tick();
        ASSERT_TRUE(gate.isTriggered);
        ASSERT_NE(gate.announcement, nullptr);
        const float x = gate.announcement->GetTransform().Position().x;
        // The first check fixes the distance but not the side. For a crowd at -1.5, moving
        // outwards by the clearance would give an absolute x of exactly 1.5 plus the clearance,
        // which the second, strict check refuses.
        EXPECT_NEAR(std::abs(x - c.crowdX), GateView::kAnnouncementClearance, 1e-4f);
        EXPECT_LT(std::abs(x), std::abs(c.crowdX) + GateView::kAnnouncementClearance)
            << "towards the middle, not off the track's edge";
    }
}

}  // namespace
