/*
 * Checks how the animation service gives crowd members a blend value and switches their navigation
 * agents on or off. The real service is composed over fakes of the player loop, stages, clash and
 * characters; a test changes a fake or the crowd, ticks, then reads the member's value and agent.
 * Dying outlasts a clash, a finished stage ends the clash's shooting, and a hidden member loses
 * its agent but keeps its last value. The choice is made when the loop's update is raised, so a
 * change has to be followed by a tick before it can be checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/data/RecordJson.h"
#include "engine/di/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/interfaces/IAnimationService.h"
#include "game/presentation/AnimationConfig.h"
#include "game/presentation/AnimationService.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeCharacterService.h"
#include "tests/support/fakes/FakeClashingService.h"
#include "tests/support/fakes/FakePlayerLoop.h"
#include "tests/support/fakes/FakeStagesService.h"

namespace {

using engine::Vec3;
using game::CharacterView;

constexpr float kFrame = 1.0f / 60.0f;

class AnimationFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::NavMeshBuildInput input;
        // The slab's top lies at y = 0, the height members are placed at, and it reaches z = 30,
        // so the destinations at z = 20 are on it.
        input.walkables.push_back({{-10.0f, -0.1f, -10.0f}, {10.0f, 0.0f, 30.0f}});
        ASSERT_TRUE(engine.GetNav().Build(input));
        // Tests change these fakes after composing and expect the service to notice, so the
        // container has to hand out these very objects.
        container.BindInstance<game::IPlayerLoop>(loop);
        container.BindInstance<game::IStagesService>(stages);
        container.BindInstance<game::IClashingService>(clashing);
        container.BindInstance<game::ICharacterService>(characters);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        // The tests hold the concrete class. Another implementation bound to the interface would
        // cast to null and end the set-up at the assertion.
        service = dynamic_cast<game::AnimationService*>(container.Resolve<game::IAnimationService>());
        ASSERT_NE(service, nullptr);
    }

    /// A shown member with an agent standing on the ground at `position`.
    CharacterView& AddMember(const Vec3& position) {
        auto& object = engine.GetScenes().CreateGameObject("Member");
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::NavAgent>();
        auto& view = object.AddComponent<CharacterView>();
        // The view goes into two lists: the fake character service offers `all`, while killing and
        // showing go through the crowd. The crowd itself is not in `characters.crowds` unless a
        // test puts it there.
        characters.all.push_back(&view);
        crowd.Insert(&view, {});
        return view;
    }

    /// A pooled member with an agent, in the crowd, hidden as a crowd's pool keeps it.
    CharacterView& AddPooled(const Vec3& position) {
        auto& object = engine.GetScenes().CreateGameObject("Member");
        object.GetTransform().SetPosition(position);
        auto& agent = object.AddComponent<engine::NavAgent>();
        auto& view = object.AddComponent<CharacterView>();
        // The object is made inactive before a frame has run on it, so the agent pointer is filled
        // in here by hand.
        view.agentCached = &agent;
        object.SetActive(false);
        characters.all.push_back(&view);
        crowd.Insert(&view, {});
        return view;
    }

    // The engine frame comes first, so agents have already moved and hold this frame's velocity
    // when the service chooses.
    void Tick() {
        engine.Frame(kFrame);
        loop.update.Raise();
    }

    // Fixture members are destroyed in reverse order, so the engine outlives the rest.
    engine::Engine engine;
    engine::Container container;
    test::FakePlayerLoop loop;
    test::FakeStagesService stages;
    test::FakeClashingService clashing;
    test::FakeCharacterService characters;
    /// Every member added, so a test can kill one as its crowd would.
    game::CrowdMap crowd;
    std::unique_ptr<engine::RecordInstaller<game::AnimationConfig>> installer =
        test::TableInstaller<game::AnimationConfig>("AnimationInstaller");
    game::AnimationService* service = nullptr;
};

TEST_F(AnimationFixture, TheTableHoldsTheBlendValueOfEveryAnimation) {
    const std::pair<const char*, float> table[] = {
        {"Idle", 0.0f}, {"Running", 1.0f}, {"Shooting", 2.0f}, {"Dancing", 3.0f}, {"Dying", 4.0f}};
    for (const auto& [name, value] : table)
        EXPECT_EQ(service->GetAnimationId(name), value) << name;
    // An unknown name gives -1, which no entry in the table uses, so it can't be mistaken for
    // Idle's 0.
    EXPECT_EQ(service->GetAnimationId("Swimming"), -1.0f);
}

TEST_F(AnimationFixture, AStandingMemberIdlesAndTheSlightestMovementRuns) {
    CharacterView& member = AddMember({0, 0, 0});
    Tick();
    EXPECT_EQ(service->GetAnimationName(member), "Idle");
    EXPECT_EQ(member.BlendTarget(), 0.0f);

    member.SetDestination({0, 0, 20});
    Tick();
    Tick();
    // The dot product of the velocity with itself is its squared length, above zero for movement
    // in whichever direction. Asserting it first separates an agent that never set off from a
    // wrong choice of animation.
    ASSERT_GT(glm::dot(member.agentCached->Velocity(), member.agentCached->Velocity()), 0.0f);
    EXPECT_EQ(service->GetAnimationName(member), "Running");
    EXPECT_EQ(member.BlendTarget(), 1.0f);
}

TEST_F(AnimationFixture, AKilledMemberDiesOnTheNextTickAndItsAgentStops) {
    CharacterView& member = AddMember({0, 0, 0});
    member.SetDestination({0, 0, 20});
    Tick();
    Tick();
    crowd.Kill(member);
    Tick();
    EXPECT_EQ(service->GetAnimationName(member), "Dying");
    EXPECT_EQ(member.BlendTarget(), 4.0f);
    EXPECT_FALSE(member.agentCached->IsEnabled());
    // The frame inside a tick runs before the service switches the agent off, so the resting place
    // is read after that tick. The destination at z = 20 was never withdrawn; an agent left on
    // would carry the body further in the next two ticks.
    const Vec3 fell = member.GetTransform().Position();
    Tick();
    Tick();
    EXPECT_TRUE(engine::math::Approximately(member.GetTransform().Position(), fell));
}

TEST_F(AnimationFixture, DuringTheClashEveryLivingMemberShootsWhetherOrNotItMoves) {
    CharacterView& standing = AddMember({-2, 0, 0});
    CharacterView& walking = AddMember({2, 0, 0});
    CharacterView& dead = AddMember({0, 0, 5});
    // Killed before the clash starts, this member must show 4 for dying and not the clash's 2.
    crowd.Kill(dead);
    walking.SetDestination({2, 0, 20});
    clashing.clashing = true;
    Tick();
    Tick();
    EXPECT_EQ(standing.BlendTarget(), 2.0f);
    EXPECT_EQ(walking.BlendTarget(), 2.0f);
    EXPECT_EQ(dead.BlendTarget(), 4.0f);
    EXPECT_TRUE(standing.agentCached->IsEnabled());
}

TEST_F(AnimationFixture, AMemberRunningAtItsClashPartnerRunsWithItsAgentSwitchedOff) {
    CharacterView& duelist = AddMember({-2, 0, 0});
    CharacterView& shooter = AddMember({2, 0, 0});
    clashing.clashing = true;
    // One tick has to give two results in the same clash: the meeting member runs (1) with its
    // agent off, the other shoots (2) with its agent on.
    clashing.meeting = &duelist;
    Tick();
    EXPECT_EQ(duelist.BlendTarget(), 1.0f);
    EXPECT_FALSE(duelist.agentCached->IsEnabled()) << "the duel moves it, not the formation";
    EXPECT_EQ(shooter.BlendTarget(), 2.0f);
    EXPECT_TRUE(shooter.agentCached->IsEnabled());
    // The clash is still on here. Ending the meeting is enough to give the agent back.
    clashing.meeting = nullptr;
    Tick();
    EXPECT_TRUE(duelist.agentCached->IsEnabled());
}

TEST_F(AnimationFixture, AfterTheFinishLivingMembersRunOrIdleAgain) {
    CharacterView& standing = AddMember({-2, 0, 0});
    CharacterView& walking = AddMember({2, 0, 0});
    walking.SetDestination({2, 0, 20});
    clashing.clashing = true;
    Tick();
    // `clashing` stays true, so the expected 0 and 1 show that the finish outweighs the clash.
    stages.isFinished = true;
    Tick();
    EXPECT_EQ(standing.BlendTarget(), 0.0f);
    EXPECT_EQ(walking.BlendTarget(), 1.0f);
}

TEST_F(AnimationFixture, HiddenMembersKeepTheirValueAndHaveTheirAgentSwitchedOff) {
    CharacterView& member = AddMember({0, 0, 0});
    // The clash leaves the member at 2, which neither idling nor running would give. Once the
    // clash ends, a hidden member that was still being evaluated would drop to 0.
    clashing.clashing = true;
    Tick();
    ASSERT_EQ(member.BlendTarget(), 2.0f);
    member.GetGameObject().SetActive(false);
    clashing.clashing = false;
    Tick();
    EXPECT_EQ(member.BlendTarget(), 2.0f);
    EXPECT_FALSE(member.agentCached->IsEnabled());

    member.GetGameObject().SetActive(true);
    Tick();
    EXPECT_TRUE(member.agentCached->IsEnabled());
    EXPECT_EQ(member.BlendTarget(), 0.0f);
}

TEST_F(AnimationFixture, AMemberWithoutAnAgentIdlesWhenStill) {
    auto& object = engine.GetScenes().CreateGameObject("Bare");
    auto& view = object.AddComponent<CharacterView>();
    characters.all.push_back(&view);
    // Starting from 3 means the 0 below has to be written by the service; with no agent there is
    // no velocity to read, and that counts as standing still.
    view.SetAnimation(3.0f);
    Tick();
    EXPECT_EQ(view.BlendTarget(), 0.0f);
}

TEST(AnimationConfigTest, TheAuthoredFileLoads) {
    game::AnimationConfig config;
    const engine::DataResult read =
        engine::ReadRecordFile(std::string(CROWDLIGHT_CONTENT_DIR) + "/presentation/animation.json", config);
    EXPECT_TRUE(read.ok) << read.error;
}

}  // namespace

namespace {

// The crowd's members are every member here, so the ticks after the first walk only the shown ones and
// those pooled since the tick before.
TEST_F(AnimationFixture, AMemberPooledBetweenTicksHasItsAgentSwitchedOffAndOneShownInItsPlaceOn) {
    // Added before the first tick, so the first walk already has the crowd to work with.
    characters.crowds.push_back(&crowd);
    CharacterView& first = AddPooled({0, 0, 0});
    CharacterView& second = AddPooled({1, 0, 0});
    CharacterView& never = AddPooled({2, 0, 0});
    // Hidden but with its agent on: the first walk has to reach members that were never shown in
    // order to switch this one off.
    never.agentCached->SetEnabled(true);
    crowd.Show(first);
    Tick();
    EXPECT_TRUE(first.agentCached->IsEnabled());
    EXPECT_FALSE(second.agentCached->IsEnabled());
    EXPECT_FALSE(never.agentCached->IsEnabled());

    clashing.clashing = true;
    Tick();
    EXPECT_EQ(first.BlendTarget(), 2.0f);
    // `first` was shown at the last tick and is pooled now, so the next tick must visit it once
    // more to switch its agent off. Its value stays at the clash's 2, while `second`, newly shown
    // after the clash, gets 0.
    crowd.PoolAll();
    crowd.Show(second);
    clashing.clashing = false;
    Tick();
    EXPECT_FALSE(first.agentCached->IsEnabled());
    EXPECT_EQ(first.BlendTarget(), 2.0f);
    EXPECT_TRUE(second.agentCached->IsEnabled());
    EXPECT_EQ(second.BlendTarget(), 0.0f);

    // A member made after the first walk stands hidden with its agent on until a walk finds it.
    CharacterView& late = AddPooled({3, 0, 0});
    // Switched on after pooling, so the expectation below holds only if the tick reaches a hidden
    // member it has not met before.
    late.agentCached->SetEnabled(true);
    Tick();
    EXPECT_FALSE(late.agentCached->IsEnabled());
    EXPECT_TRUE(second.agentCached->IsEnabled());
}

}  // namespace
