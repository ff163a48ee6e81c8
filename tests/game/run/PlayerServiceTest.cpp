#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/CounterTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/interfaces/IPlayerService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/CounterView.h"
#include "game/run/PlayerConfig.h"
#include "game/run/PlayerService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/game/run/CrowdTestHelpers.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCameraService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakeGateService.h"
#include "tests/support/fakes/FakeMovementService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using crowdtest::ExpectNear;
using crowdtest::Gate;
using engine::Vec3;
using game::CharacterView;
using game::GateType;

constexpr float kFrame = 1.0f / 60.0f;

/// The real player crowd and character service in a real container over a flat 40 x 40 ground; the
/// mover, stages, camera, gates, clash and tick loop are stand-ins the test drives.
class PlayerFixture : public testing::Test {
protected:
    // Tests set the spacing before calling this, as it is copied into the config here. The 20 is
    // the size of the member pool and so also the ceiling for the living count. Without ground
    // there is no surface for agents to walk on.
    void Compose(bool withGround = true) {
        if (withGround) {
            ASSERT_TRUE(crowdtest::BuildFlatGround(engine));
        }
        content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
        content::CounterTemplate::Register(engine.GetTemplates());
        characterInstaller->config.initialCount = 20;
        characterInstaller->config.spacingMultiplier = spacing;
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IMovementService>(movement);
        container.BindInstance<game::ICameraService>(camera);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IGateService>(gates);
        container.BindInstance<game::IClashingService>(clashing);
        container.Install(*characterInstaller);
        container.Install(*playerInstaller);
        ASSERT_TRUE(container.Compose());
        // The tests use the concrete class. If the interface were bound to another type, the cast
        // would give null and the ASSERT below would report it.
        player = dynamic_cast<game::PlayerService*>(container.Resolve<game::IPlayerService>());
        characters = container.Resolve<game::ICharacterService>();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(characters, nullptr);
    }

    /// One engine frame with the service's ticks in it, as the tick dispatcher raises them.
    void Frame(float dt = kFrame) {
        // Engine time and agents advance before the ticks, so the service reacts to this frame's
        // state. Some tests raise the late tick alone to refresh the counter without letting time
        // pass.
        engine.Frame(dt);
        loop.update.Raise();
        loop.late.Raise();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Spawned, its first member shown, and started.
    void Play() {
        stages.SpawnCurrentStage();
        // Seven frames are about 0.117 s, just past the first member's delay of 0.1 s; six would
        // land right on it.
        Frames(7);
        stages.StartCurrentStage();
    }
    int Living() { return characters->GetLivingCount(player->Characters()); }
    std::string CounterText() const { return player->Counter()->textMeshCached->Text(); }

    engine::Engine engine;
    // Built with the engine, so it must stay declared after it.
    test::FakeMovementService movement{engine};
    test::FakeCameraService camera;
    // The tests read failure requests from failureDelays and clear the playing flag by hand when
    // they need the stage to be over.
    test::FakeStagesService stages{test::FakeStagesService::Finishing::RecordOnly};
    test::FakePlayerLoop loop;
    test::FakeGateService gates;
    test::FakeClashingService clashing;
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::CharacterConfig>> characterInstaller =
        test::TableInstaller<game::CharacterConfig>("CharacterInstaller");
    std::unique_ptr<engine::RecordInstaller<game::PlayerConfig>> playerInstaller =
        test::TableInstaller<game::PlayerConfig>("PlayerInstaller");
    float spacing = 0.1f;
    game::PlayerService* player = nullptr;
    game::ICharacterService* characters = nullptr;
};

TEST_F(PlayerFixture, BeforeTheFirstStageNobodyIsShownAndThePoolIsMadeOnTheFirstTick) {
    movement.MoveTo({0.5f, 0.0f, 2.0f});
    Compose();
    test::EventRecorder<> setup(player->OnSetupPlayers());
    EXPECT_TRUE(player->Characters().Empty());
    EXPECT_FALSE(player->Counter()->IsShown());
    // With nobody in the crowd the average position falls back to the mover's place.
    ExpectNear(player->AveragePosition(), {0.5f, 0.0f, 2.0f});
    // No timer takes part: stopping them all, and a paused game, change nothing.
    engine.GetTweens().KillAll();
    engine.GetTime().SetTimeScale(0.0f);
    engine.Frame(kFrame);
    EXPECT_EQ(setup.Count(), 0u) << "an engine frame is not a tick";
    loop.update.Raise();
    ASSERT_EQ(player->Characters().Size(), 20u);
    EXPECT_EQ(setup.Count(), 1u);
    EXPECT_EQ(Living(), 0);
    // The pool is made once: later ticks and a spawn keep it.
    Frames(2);
    stages.SpawnCurrentStage();
    EXPECT_EQ(player->Characters().Size(), 20u);
    EXPECT_EQ(characters->AllCharacters().size(), 20u);
    EXPECT_EQ(setup.Count(), 1u);
}

TEST_F(PlayerFixture, AStageStartsWithOneMemberAtTheMoverAndTheCounterShownOnStart) {
    movement.MoveTo({1.0f, 0.0f, 3.0f});
    Compose();
    stages.SpawnCurrentStage();  // before the delayed pool: the spawn makes it
    EXPECT_EQ(player->Characters().Size(), 20u);
    EXPECT_EQ(Living(), 0);
    Frames(5);  // 0.083 s of the 0.1 s
    EXPECT_EQ(Living(), 0);
    Frames(2);
    ASSERT_EQ(Living(), 1);
    CharacterView& first = *player->Characters().ViewAt(0);
    EXPECT_TRUE(first.IsLiving());
    // The first member of a stage appears without its show effect.
    EXPECT_EQ(first.showEffect->PlayCount(), 0);
    ExpectNear(first.GetTransform().Position(), {1.0f, 0.0f, 3.0f}, 0.06f);
    EXPECT_FALSE(player->Counter()->IsShown());
    stages.StartCurrentStage();
    EXPECT_TRUE(player->Counter()->IsShown());
}

// Time scale 0 stops game time, yet the member still appears after the same seven frames.
TEST_F(PlayerFixture, TheDelayedFirstMemberCountsRealTime) {
    Compose();
    engine.GetTime().SetTimeScale(0.0f);
    stages.SpawnCurrentStage();
    Frames(7);
    EXPECT_EQ(Living(), 1);
}

// One member plus nine makes ten, and taking one out leaves 9. The new spawn must hide all the
// views, that one included, and the first slot must live again after the delay.
TEST_F(PlayerFixture, ASpawnHidesEveryoneAndTheDeadAndStartsOverWithOne) {
    Compose();
    Play();
    gates.triggered.Raise(Gate(GateType::Add, 9));
    characters->HideCharacter(player->Characters());
    ASSERT_EQ(Living(), 9);
    stages.SpawnCurrentStage();
    for (const CharacterView* member : player->Characters().Views())
        EXPECT_FALSE(member->IsShown());
    EXPECT_FALSE(player->Counter()->IsShown());
    Frames(7);
    EXPECT_EQ(Living(), 1);
    EXPECT_TRUE(player->Characters().ViewAt(0)->IsLiving());
}

TEST_F(PlayerFixture, TriggeredGatesChangeTheLivingCountByTheirArithmetic) {
    Compose();
    Play();
    struct Step {
        GateType type;
        int value;
        int living;
    };
    // The steps build on each other: 1 + 5 = 6, 6 * 3 = 18, 18 + 9 = 27 but capped at the pool's
    // 20, 20 / 3 rounded down to 6, and 6 - 2 = 4. The living count is right as soon as the gate
    // is raised; the label is checked a frame later.
    for (const Step& step :
         {Step{GateType::Add, 5, 6}, Step{GateType::Multiply, 3, 18}, Step{GateType::Add, 9, 20},
          Step{GateType::Divide, 3, 6}, Step{GateType::Subtract, 2, 4}}) {
        gates.triggered.Raise(Gate(step.type, step.value));
        EXPECT_EQ(Living(), step.living);
        Frame();
        EXPECT_EQ(CounterText(), std::to_string(step.living));
    }
}

TEST_F(PlayerFixture, DyingOutIsToldAtOnceAndFailsTheStageAfterTheHoldOnlyWhilePlaying) {
    Compose();
    Play();
    int wiped = 0;
    player->OnCrowdWiped().Subscribe(this, [&] { ++wiped; });
    gates.triggered.Raise(Gate(GateType::Add, 3));
    Frame();
    EXPECT_TRUE(stages.failureDelays.empty());
    gates.triggered.Raise(Gate(GateType::Subtract, 10));
    EXPECT_EQ(Living(), 0);
    Frame();
    ASSERT_EQ(stages.failureDelays.size(), 1u);
    EXPECT_FLOAT_EQ(stages.failureDelays[0], game::IPlayerService::kWipedHold);
    EXPECT_EQ(wiped, 1);
    // Still playing through the hold, the loss is asked for once and told once.
    Frames(3);
    EXPECT_EQ(stages.failureDelays.size(), 1u);
    EXPECT_EQ(wiped, 1);
    stages.playing = false;
    Frames(3);
    EXPECT_EQ(stages.failureDelays.size(), 1u);
}

TEST_F(PlayerFixture, AnEmptyCrowdBeforeTheStartDoesNotFail) {
    Compose();
    stages.SpawnCurrentStage();
    Frames(3);
    EXPECT_TRUE(stages.failureDelays.empty());
}

// An empty crowd may fail the stage only after a member has appeared. Three frames are 0.05 s, too
// early for the first member; nine are 0.15 s, by which time it is there.
TEST_F(PlayerFixture, AStageStartedBeforeItsFirstMemberAppearsDoesNotFailForWantOfACrowd) {
    Compose();
    stages.SpawnCurrentStage();
    stages.StartCurrentStage();  // a quick tap, before the first member's 0.1 s are up
    Frames(3);
    EXPECT_EQ(Living(), 0);
    EXPECT_TRUE(stages.failureDelays.empty());
    Frames(6);
    EXPECT_EQ(Living(), 1);
    EXPECT_TRUE(stages.failureDelays.empty());
    // Once the member is there, dying out fails the stage as before.
    gates.triggered.Raise(Gate(GateType::Subtract, 1));
    Frame();
    EXPECT_EQ(stages.failureDelays.size(), 1u);
}

// The camera keeps the mover's height and depth but drops its x of 3, so sideways steering does
// not swing the view.
TEST_F(PlayerFixture, TheCameraCentreFollowsTheMoverWithXAtZero) {
    Compose();
    movement.MoveTo({3.0f, 0.5f, 42.0f});
    Frame();
    ASSERT_FALSE(camera.centers.empty());
    ExpectNear(camera.centers.back(), {0.0f, 0.5f, 42.0f});
}

TEST_F(PlayerFixture, TheCounterShowsTheCountOverTheLivingAndKeepsItsPlaceWhenNoneAreLeft) {
    Compose();
    Play();
    gates.triggered.Raise(Gate(GateType::Add, 2));
    Frame();
    Vec3 mean(0.0f);
    // The three living members, 1 + 2, sit in the first three slots. The label belongs 2 units
    // above their mean position.
    for (int i = 0; i < 3; ++i)
        mean += player->Characters().ViewAt(static_cast<std::size_t>(i))->GetTransform().Position();
    mean /= 3.0f;
    EXPECT_EQ(CounterText(), "3");
    ExpectNear(player->Counter()->GetTransform().Position(), mean + Vec3(0.0f, 2.0f, 0.0f), 1e-3f);
    const Vec3 last = player->Counter()->GetTransform().Position();
    // Dividing by zero leaves nobody alive. There is then no mean to take, so the label must stay
    // where it was instead of moving to an undefined place.
    gates.triggered.Raise(Gate(GateType::Divide, 0));
    loop.late.Raise();
    EXPECT_EQ(CounterText(), "0");
    ExpectNear(player->Counter()->GetTransform().Position(), last);
}

TEST_F(PlayerFixture, TheCounterLabelIsWrittenOnlyWhenTheCountChanges) {
    Compose();
    Play();
    Frame();
    ASSERT_EQ(CounterText(), "1");
    // Anything else in the label survives frames in which nobody appears or dies.
    engine::TextLabel3D& label = *player->Counter()->textMeshCached;
    label.SetText("untouched");
    Frames(30);
    EXPECT_EQ(CounterText(), "untouched");
    // A gate that changes nothing writes nothing either.
    gates.triggered.Raise(Gate(GateType::Multiply, 1));
    Frame();
    EXPECT_EQ(CounterText(), "untouched");
    // A gate's change is written at once, not at the next frame; a member shot then is still falling,
    // so it stays counted.
    gates.triggered.Raise(Gate(GateType::Add, 4));
    EXPECT_EQ(CounterText(), "5");
    characters->KillCharacter(*player->Characters().ViewAt(0));
    EXPECT_EQ(CounterText(), "5");
}

TEST_F(PlayerFixture, TheCounterHidesWhenTheStageFinishesOrTheClashStarts) {
    Compose();
    Play();
    clashing.started.Raise();
    EXPECT_FALSE(player->Counter()->IsShown());
    // Shows the counter again, so that the next check tests the finish event and not the hiding
    // left over from the clash.
    stages.StartCurrentStage();
    stages.finished.Raise(0, true);
    EXPECT_FALSE(player->Counter()->IsShown());
    // Still counted while hidden.
    gates.triggered.Raise(Gate(GateType::Add, 1));
    loop.late.Raise();
    EXPECT_EQ(CounterText(), "2");
}

TEST_F(PlayerFixture, AgentBackedMembersWalkToTheirFormationPlacesAroundTheMover) {
    spacing = 0.3f;  // members further apart than they are wide, so nobody is nudged off their place
    Compose();
    Play();
    gates.triggered.Raise(Gate(GateType::Add, 4));
    // The new place is about 4.5 units from where the first member stands. After one frame it must
    // still be more than 3 away, which rules out a jump; 90 more frames, 1.5 s, give all five time
    // to arrive.
    movement.MoveTo({2.0f, 0.0f, 4.0f});
    Frame();
    // Walked there over the ground, not put there.
    EXPECT_GT(glm::length(player->Characters().ViewAt(0)->GetTransform().Position() - Vec3(2.0f, 0.0f, 4.0f)),
              3.0f);
    Frames(90);
    const game::CrowdMap& crowd = player->Characters();
    for (std::size_t i = 0; i < 5; ++i) {
        const CharacterView& member = *crowd.ViewAt(i);
        EXPECT_TRUE(member.agentCached->IsOnNavMesh());
        const Vec3 place = Vec3(2.0f, 0.0f, 4.0f) + crowd.DataAt(i).offset;
        const Vec3 at = member.GetTransform().Position();
        // Neighbours nudge each other a little.
        EXPECT_NEAR(at.x, place.x, 0.1f) << i;
        EXPECT_NEAR(at.z, place.z, 0.1f) << i;
    }
}

// With no ground to walk on, a single frame puts the three members exactly at the mover's position
// plus their own offsets, however far away that is.
TEST_F(PlayerFixture, WithoutWalkableGroundMembersArePutAtTheirPlaces) {
    Compose(false);
    Play();
    gates.triggered.Raise(Gate(GateType::Add, 2));
    movement.MoveTo({30.0f, 0.0f, 9.0f});
    Frame();
    const game::CrowdMap& crowd = player->Characters();
    for (std::size_t i = 0; i < 3; ++i)
        ExpectNear(crowd.ViewAt(i)->GetTransform().Position(),
                   Vec3(30.0f, 0.0f, 9.0f) + crowd.DataAt(i).offset);
}

}  // namespace

namespace {

// The counter shows every figure standing or still falling: a member shot down is counted until it
// lies flat, a fall's time later, while the members a gate takes leave the count with the gate's beat.
TEST_F(PlayerFixture, AShotMemberLeavesTheCounterOnceItHasFallenAndAGatesLossLeavesAtOnce) {
    Compose();
    Play();
    gates.triggered.Raise(Gate(GateType::Add, 11));
    Frame();
    ASSERT_EQ(Living(), 12);
    ASSERT_EQ(CounterText(), "12");

    CharacterView* shot = nullptr;
    for (auto [member, data] : player->Characters().Shown())
        if (member->IsLiving())
            shot = member;
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(characters->KillCharacter(*shot));
    EXPECT_EQ(Living(), 11) << "the game counts it dead at once";
    Frame();
    EXPECT_EQ(CounterText(), "12") << "while it falls, the counter still counts it";
    // Most of the fall later it is still on its way down; once it is over it has left the count.
    Frames(static_cast<int>(CharacterView::kFallSeconds / kFrame) - 3);
    EXPECT_EQ(CounterText(), "12");
    Frames(4);
    EXPECT_EQ(CounterText(), "11");

    gates.triggered.Raise(Gate(GateType::Subtract, 6));
    EXPECT_EQ(Living(), 5);
    EXPECT_EQ(CounterText(), "5") << "a gate's loss shows with the gate";
    Frame();
    EXPECT_EQ(CounterText(), "5");
}

}  // namespace
