/*
 * Exercises the service that owns crowds of pooled members: filling the pool, showing, killing and
 * re-forming members, applying gates, finding ground and announcing counts. A test adjusts the
 * installer's config, calls Compose to build the service in a container, then usually Crowd to
 * make a pool and show its first members. The service changes the crowd it handed out in place, so
 * tests hold a const reference and read the results from it. A member is pooled, living or dead; a
 * dead one stays shown and keeps its slot until PoolCharacters takes it back. Tables of cases
 * cover the offsets, the gate arithmetic and the effect of gates on a crowd.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/CharacterTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/frame/Game.h"
#include "game/interfaces/ICharacterService.h"
#include "game/run/CharacterConfig.h"
#include "game/run/CharacterService.h"
#include "game/run/FormationGround.h"
#include "game/run/GateRules.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "game/shared/GateDefinition.h"
#include "game/shared/SniperView.h"
#include "tests/game/run/CrowdTestHelpers.h"
#include "tests/support/TableInstaller.h"
#include "tests/support/fakes/FakeMovementService.h"

namespace {

using crowdtest::ExpectNear;
using crowdtest::Gate;
using engine::Vec3;
using game::CharacterView;
using game::CrowdMap;
using game::GateType;

/// The real character service in a real container over a flat 40 x 40 ground, with the shipped member
/// template; spacing 0.1 and a pool of 100 unless a test says otherwise.
class CharacterFixture : public testing::Test {
protected:
    // Settings on the installer have to be changed before this call, because Install hands them
    // over here. Without ground the service still composes, which serves the tests of pure
    // arithmetic and of the missing mesh. The service is passed on through a member because
    // gtest's ASSERT macros need a function that returns void.
    void Compose(bool withGround = true) {
        if (withGround) {
            ASSERT_TRUE(crowdtest::BuildFlatGround(engine));
        }
        content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
        game::Game::BindFacilities(container, engine);
        container.BindInstance<game::IMovementService>(movement);
        container.Install(*installer);
        ASSERT_TRUE(container.Compose());
        service = container.Resolve<game::ICharacterService>();
        ASSERT_NE(service, nullptr);
    }

    /// A pool around `center` with the first `living` members shown.
    const CrowdMap& Crowd(int living, Vec3 center = {0.0f, 0.0f, 0.0f}) {
        // Kept as a reference because the service knows its crowds by object: HideCharacter, for
        // one, refuses a copy. The members below are shown without their effect, so the effect
        // counts in the tests start at zero.
        const CrowdMap& crowd =
            service->InitializeCharacters({content::CharacterTemplate::kPlayerId}, center);
        for (int i = 0; i < living; ++i)
            service->ShowCharacter(crowd, center, false);
        return crowd;
    }

    // Asks for shown and dead together, because a killed member stays switched on where it fell. A
    // pooled member is neither.
    static int CountDead(const CrowdMap& crowd) {
        int dead = 0;
        for (const CharacterView* member : crowd.Views())
            if (member->IsShown() && member->IsDead())
                ++dead;
        return dead;
    }

    engine::Engine engine;
    test::FakeMovementService movement{engine};
    // Declared after the engine and the movement fake, so it is destroyed before these two, to
    // which it is bound.
    engine::Container container;
    std::unique_ptr<engine::RecordInstaller<game::CharacterConfig>> installer =
        test::TableInstaller<game::CharacterConfig>("CharacterInstaller");
    game::ICharacterService* service = nullptr;
};

struct OffsetCase {
    int index;
    Vec3 expected;
};

class CharacterOffsets : public CharacterFixture, public testing::WithParamInterface<OffsetCase> {};

TEST_P(CharacterOffsets, FollowTheSunflowerSpiral) {
    installer->config.spacingMultiplier = 0.1f;
    Compose(false);
    const OffsetCase& c = GetParam();
    ExpectNear(service->GetOffset(c.index, 100), c.expected, 1e-5f);
    // The second argument takes no part.
    ExpectNear(service->GetOffset(c.index, 7), c.expected, 1e-5f);
}

// Worked out for spacing 0.1. The distance from the centre is 0.1 times the square root of the
// index, so index 4 is 0.2 away and index 99 about 0.995. The angle grows by about 137.5 degrees
// with each index, which keeps neighbours in the list apart on the ground.
INSTANTIATE_TEST_SUITE_P(Table, CharacterOffsets,
                         testing::Values(OffsetCase{0, {0, 0, 0}}, OffsetCase{1, {-0.07374f, 0, 0.06755f}},
                                         OffsetCase{2, {0.01236f, 0, -0.14088f}},
                                         OffsetCase{3, {0.10538f, 0, 0.13746f}},
                                         OffsetCase{4, {-0.19694f, 0, -0.03484f}},
                                         OffsetCase{10, {0.13403f, 0, -0.28642f}},
                                         OffsetCase{99, {0.39305f, 0, -0.91406f}}));

TEST_F(CharacterFixture, OffsetsScaleWithTheSpacing) {
    installer->config.spacingMultiplier = 0.5f;
    Compose(false);
    // Spacing 0.5 is five times 0.1, so place 4 moves from 0.2 to 1.0 away in the same direction.
    // The tolerance is widened along with the values.
    ExpectNear(service->GetOffset(4, 0), Vec3(-0.19694f, 0, -0.03484f) * 5.0f, 1e-4f);
}

// One gate applied to a bare number. `expected` is the raw result and may be negative or wrapped;
// fitting it to a real crowd is tested separately. `positive` follows the gate's type and not the
// numbers, so multiplying by 0 still counts as growing. `name` becomes the suffix of the test's
// name, so it has to be unique and made of letters and digits.
struct CountCase {
    const char* name;
    GateType type;
    int value;
    int start;
    int expected;
    bool positive;
};

class CharacterCounts : public CharacterFixture, public testing::WithParamInterface<CountCase> {};

TEST_P(CharacterCounts, FollowTheGateRulesAndTheServiceAnswersTheSame) {
    Compose(false);
    const CountCase& c = GetParam();
    // The same case goes through the free functions and through the service, so that a count shown
    // to the player and a count applied to the crowd cannot follow different rules.
    EXPECT_EQ(game::gates::Apply(Gate(c.type, c.value), c.start), c.expected);
    EXPECT_EQ(game::gates::Grows(Gate(c.type, c.value)), c.positive);
    EXPECT_EQ(service->GetModifiedCount(Gate(c.type, c.value), c.start), c.expected);
    EXPECT_EQ(service->GetIsPositive(Gate(c.type, c.value)), c.positive);
}

// Division truncates toward zero: -7 / 2 gives -3. Dividing by 0 gives 0, while INT32_MIN / -1 and
// INT32_MAX + 1 wrap to INT32_MIN. Plain signed arithmetic is undefined in C++ for these three, so
// the rules have to treat them on purpose.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterCounts,
    testing::Values(CountCase{"Add", GateType::Add, 5, 1, 6, true},
                    CountCase{"Subtract", GateType::Subtract, 3, 10, 7, false},
                    CountCase{"SubtractBelowZero", GateType::Subtract, 8, 5, -3, false},
                    CountCase{"Multiply", GateType::Multiply, 2, 60, 120, true},
                    CountCase{"MultiplyByZero", GateType::Multiply, 0, 10, 0, true},
                    CountCase{"Divide", GateType::Divide, 3, 10, 3, false},
                    CountCase{"DivideTruncates", GateType::Divide, 4, 7, 1, false},
                    CountCase{"DivideNegativeTowardZero", GateType::Divide, 2, -7, -3, false},
                    CountCase{"DivideByZero", GateType::Divide, 0, 10, 0, false},
                    CountCase{"DivideMinByMinusOneWraps", GateType::Divide, -1, INT32_MIN, INT32_MIN, false},
                    CountCase{"AddWrapsInThirtyTwoBits", GateType::Add, 1, INT32_MAX, INT32_MIN, true}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(CharacterFixture, AnUnknownGateTypeKeepsTheCountAndSaysSo) {
    Compose(false);
    engine::LogCapture log;
    // The cast makes a type outside the ones used above. The count of 11 comes back as it went in,
    // and the gate is not taken for a growing one.
    EXPECT_EQ(service->GetModifiedCount(Gate(static_cast<GateType>(9), 4), 11), 11);
    EXPECT_FALSE(service->GetIsPositive(Gate(static_cast<GateType>(9), 4)));
    // Two calls met the bad type, yet exactly one warning is expected.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "gate type 9"), 1);
}

TEST_F(CharacterFixture, APoolIsMadeOnceAllPooledAtTheirSampledFormationPlaces) {
    Compose();
    // The start hangs 0.3 above the ground, which tells a sampled position from a raw one: members
    // must end near y 0 and not at 0.3.
    const Vec3 start{1.0f, 0.3f, 2.0f};
    const CrowdMap& crowd = Crowd(0, start);
    ASSERT_EQ(crowd.Size(), 100u);
    ASSERT_EQ(service->AllCharacters().size(), 100u);
    for (std::size_t i = 0; i < crowd.Size(); ++i) {
        CharacterView* member = crowd.ViewAt(i);
        EXPECT_EQ(service->AllCharacters()[i], member);
        EXPECT_FALSE(member->IsShown());
        EXPECT_FALSE(member->IsDead());
        // Slot i starts with formation place i, so offsets are valid before anyone is shown.
        ExpectNear(crowd.DataAt(i).offset, service->GetOffset(static_cast<int>(i), 100));
        // Sampled down onto the ground (top face at y 0).
        ExpectNear(member->GetTransform().Position(), start + crowd.DataAt(i).offset - Vec3(0, 0.3f, 0),
                   0.06f);
    }
    EXPECT_EQ(service->GetLivingCount(crowd), 0);
    // A second crowd joins the same list of everyone.
    Crowd(0);
    EXPECT_EQ(service->AllCharacters().size(), 200u);
}

TEST_F(CharacterFixture, MembersAreMadeFromEveryTemplateGiven) {
    installer->config.initialCount = 60;
    Compose();
    // A bare template with just an agent and a view. Making members from it must work without a
    // gun, an animator or effects.
    engine.GetTemplates().Register("Other", [](engine::GameObject& root) {
        root.AddComponent<engine::NavAgent>();
        root.AddComponent<CharacterView>();
    });
    const CrowdMap& crowd =
        service->InitializeCharacters({content::CharacterTemplate::kPlayerId, "Other"}, {});
    ASSERT_EQ(crowd.Size(), 60u);
    // Which member comes from which template is left open; among 60 members both object names have
    // to turn up.
    std::set<std::string> names;
    for (const CharacterView* member : crowd.Views())
        names.insert(member->GetGameObject().GetName());
    EXPECT_EQ(names.size(), 2u);
    for (CharacterView* member : crowd.Views())
        EXPECT_NE(member->agentCached, nullptr);
}

TEST_F(CharacterFixture, NoTemplatesGiveAnEmptyCrowdWithAnError) {
    Compose();
    engine::LogCapture log;
    // The caller still receives a crowd it can query, here an empty one, and the error line tells
    // why.
    EXPECT_TRUE(service->InitializeCharacters({}, {}).Empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no member templates"), 1);
}

TEST_F(CharacterFixture, ShowingTakesTheFirstPooledMemberAndAnExhaustedPoolDoesNothing) {
    installer->config.initialCount = 3;
    Compose();
    const CrowdMap& crowd = Crowd(0);
    const Vec3 center{2.0f, 0.0f, 5.0f};
    // The last argument turns on the show effect: member 0 plays it once, member 1 below not at
    // all. Member 0 has a zero offset, so it stands on the centre itself, while member 1 stands at
    // the centre plus its offset.
    service->ShowCharacter(crowd, center, true);
    EXPECT_TRUE(crowd.ViewAt(0)->IsShown());
    EXPECT_FALSE(crowd.ViewAt(1)->IsShown());
    EXPECT_EQ(crowd.ViewAt(0)->showEffect->PlayCount(), 1);
    ExpectNear(crowd.ViewAt(0)->GetTransform().Position(), center, 0.06f);
    service->ShowCharacter(crowd, center, false);
    EXPECT_EQ(crowd.ViewAt(1)->showEffect->PlayCount(), 0);
    ExpectNear(crowd.ViewAt(1)->GetTransform().Position(), center + crowd.DataAt(1).offset, 0.06f);
    service->ShowCharacter(crowd, center, false);
    service->KillCharacter(*crowd.ViewAt(2));
    // Everyone is switched on, living or dead: nothing to show.
    service->ShowCharacter(crowd, center, true);
    EXPECT_EQ(service->GetLivingCount(crowd), 2);
    EXPECT_EQ(crowd.ViewAt(2)->showEffect->PlayCount(), 0);
}

TEST_F(CharacterFixture, HidingKillsTheLastLivingMemberInPlace) {
    installer->config.initialCount = 5;
    Compose();
    const CrowdMap& crowd = Crowd(3);
    CharacterView& last = *crowd.ViewAt(2);
    // The stopping distance and the gun are moved away from their resting state so that the kill
    // has something to undo: 0.7 must go back to 0, and the gun must be switched off.
    last.agentCached->SetStoppingDistance(0.7f);
    last.gunCached->GetGameObject().SetActive(true);
    const Vec3 where = last.GetTransform().Position();
    service->HideCharacter(crowd);
    EXPECT_TRUE(last.IsDead());
    EXPECT_TRUE(last.IsShown());
    EXPECT_FALSE(last.gunCached->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(last.agentCached->StoppingDistance(), 0.0f);  // the template's own
    EXPECT_EQ(last.killEffect->PlayCount(), 1);
    ExpectNear(last.GetTransform().Position(), where);
    // Slot 2 is dead but still shown. The second call has to pass over it and take slot 1, now the
    // last one living.
    service->HideCharacter(crowd);
    EXPECT_TRUE(crowd.ViewAt(1)->IsDead());
    EXPECT_EQ(service->GetLivingCount(crowd), 1);
}

// A starting crowd, one gate and what must be left afterwards. `expectedEffects` equals the number
// of members the gate shows, since the Crowd helper shows its own without the effect. `living` may
// not exceed `pool`, or the helper would run out of members.
struct GateCase {
    const char* name;
    int pool;
    int living;
    GateType type;
    int value;
    int expectedLiving;
    int expectedDead;
    int expectedEffects;
};

class CharacterGates : public CharacterFixture, public testing::WithParamInterface<GateCase> {};

TEST_P(CharacterGates, ShowOrKillThenReformAroundTheCenter) {
    const GateCase& c = GetParam();
    installer->config.initialCount = c.pool;
    Compose();
    const CrowdMap& crowd = Crowd(c.living);
    const Vec3 center{1.0f, 0.0f, 6.0f};
    const CrowdMap& result = service->ModifyCountAndOffset(crowd, Gate(c.type, c.value), center);
    // The crowd is changed in place, so the returned reference must name the same object that went
    // in.
    EXPECT_EQ(&result, &crowd);
    EXPECT_EQ(service->GetLivingCount(crowd), c.expectedLiving);
    EXPECT_EQ(CountDead(crowd), c.expectedDead);
    int effects = 0;
    // The next formation place to be filled. It moves on for living members alone, so dead and
    // pooled ones leave no gap in the formation.
    int place = 0;
    for (std::size_t i = 0; i < crowd.Size(); ++i) {
        CharacterView* member = crowd.ViewAt(i);
        effects += member->showEffect->PlayCount();
        if (!member->IsLiving())
            continue;
        // The living take places 0 … count-1 in creation order, at once.
        ExpectNear(crowd.DataAt(i).offset, service->GetOffset(place, 0));
        ExpectNear(member->GetTransform().Position(), center + crowd.DataAt(i).offset, 0.06f);
        ++place;
    }
    EXPECT_EQ(effects, c.expectedEffects);
    // Killing takes the last living members: the survivors are the first ones.
    for (int i = 0; i < c.expectedLiving; ++i)
        EXPECT_TRUE(crowd.ViewAt(static_cast<std::size_t>(i))->IsLiving()) << i;
}

// Growing gates do not kill and shrinking ones show nobody. Ten times 0 aims at 0, but multiplying
// grows, so all 10 stay; 5 - 8 aims at -3 and stops at 0 living. Growth ends with the pool: 60
// times 2 wants 60 more, finds 40 and plays 40 effects, and 1 + 1000 in a pool of 20 shows 19.
INSTANTIATE_TEST_SUITE_P(
    Table, CharacterGates,
    testing::Values(GateCase{"OnePlusFive", 100, 1, GateType::Add, 5, 6, 0, 5},
                    GateCase{"TenMinusThree", 100, 10, GateType::Subtract, 3, 7, 3, 0},
                    GateCase{"TenDividedByThree", 100, 10, GateType::Divide, 3, 3, 7, 0},
                    GateCase{"SevenDividedByFour", 100, 7, GateType::Divide, 4, 1, 6, 0},
                    GateCase{"TenTimesZeroNeverKills", 100, 10, GateType::Multiply, 0, 10, 0, 0},
                    GateCase{"SixtyTimesTwoExhaustsThePool", 100, 60, GateType::Multiply, 2, 100, 0, 40},
                    GateCase{"FiveMinusEight", 100, 5, GateType::Subtract, 8, 0, 5, 0},
                    GateCase{"DivideByZeroKillsEveryone", 100, 10, GateType::Divide, 0, 0, 10, 0},
                    GateCase{"LargeAddStopsAtThePool", 20, 1, GateType::Add, 1000, 20, 0, 19},
                    GateCase{"NegativeAddShowsNobody", 20, 4, GateType::Add, -3, 4, 0, 0}),
    [](const testing::TestParamInfo<GateCase>& info) { return info.param.name; });

TEST_F(CharacterFixture, DeadMembersKeepTheirPlaceOutOfTheReforming) {
    installer->config.initialCount = 10;
    Compose();
    const CrowdMap& crowd = Crowd(4);
    // A death in the middle makes slot numbers and formation places differ, which killing the last
    // member would not. The position is noted after the kill, to show that re-forming around the
    // new centre leaves the dead member where it fell.
    service->KillCharacter(*crowd.ViewAt(1));
    const Vec3 deadAt = crowd.ViewAt(1)->GetTransform().Position();
    service->ModifyCountAndOffset(crowd, Gate(GateType::Add, 1), {3.0f, 0.0f, 3.0f});
    // Living: 0, 2, 3 and the newly shown 4 take places 0, 1, 2, 3.
    EXPECT_EQ(service->GetLivingCount(crowd), 4);
    ExpectNear(crowd.DataAt(2).offset, service->GetOffset(1, 0));
    ExpectNear(crowd.DataAt(4).offset, service->GetOffset(3, 0));
    ExpectNear(crowd.ViewAt(1)->GetTransform().Position(), deadAt);
}

TEST_F(CharacterFixture, AFormationPlaceWithoutGroundKeepsThePositionButTakesTheNewOffset) {
    installer->config.initialCount = 10;
    Compose();
    const CrowdMap& crowd = Crowd(3);
    std::vector<Vec3> before;
    for (int i = 0; i < 3; ++i)
        before.push_back(crowd.ViewAt(static_cast<std::size_t>(i))->GetTransform().Position());
    // The ground ends at x 20, so no place around x 60 can be found for anyone. The gate still has
    // to change the count.
    const Vec3 offGround{60.0f, 0.0f, 0.0f};
    service->ModifyCountAndOffset(crowd, Gate(GateType::Subtract, 1), offGround);
    EXPECT_EQ(service->GetLivingCount(crowd), 2);
    for (int i = 0; i < 2; ++i) {
        ExpectNear(crowd.ViewAt(static_cast<std::size_t>(i))->GetTransform().Position(),
                   before[static_cast<std::size_t>(i)]);
        // The offset is written even when the move is impossible, so a member's position need not
        // equal centre plus offset after a gate.
        ExpectNear(crowd.DataAt(static_cast<std::size_t>(i)).offset, service->GetOffset(i, 0));
    }
}

TEST_F(CharacterFixture, NavmeshPositionsAreFoundWithinTenSpacingsOnly) {
    installer->config.spacingMultiplier = 0.1f;
    Compose();
    Vec3 found;
    // Ten spacings of 0.1 make a reach of 1.0. The point hangs 0.5 above the ground and is brought
    // down onto it.
    EXPECT_TRUE(service->GetNavmeshPosition({3.0f, 0.5f, 4.0f}, found));
    ExpectNear(found, {3.0f, 0.0f, 4.0f}, 0.06f);
    // The ground ends at x 20 (less the agent radius); 0.5 beyond is within reach, 2 is not.
    EXPECT_TRUE(service->GetNavmeshPosition({20.5f, 0.0f, 0.0f}, found));
    // The answer is a point on the mesh, pulled back inside the edge, and not the point that was
    // asked for.
    EXPECT_LT(found.x, 20.0f);
    const Vec3 far{22.0f, 0.0f, 0.0f};
    EXPECT_FALSE(service->GetNavmeshPosition(far, found));
    // On failure the output holds the point that was asked for, so the position is defined even
    // for a caller who does not check the result.
    ExpectNear(found, far);
}

TEST_F(CharacterFixture, AFormationOnOpenGroundIsFoundOnceAndLandsWhereEachMembersOwnSearchWould) {
    installer->config.initialCount = 40;
    Compose();
    struct Case {
        const char* name;
        Vec3 center;
        // Whether the whole formation fits on the ground around the centre. At x 19.7 a place 0.55
        // away could lie at 20.25, past the edge, so the formation there is not open although its
        // centre is on the ground.
        bool open;
    };
    // The ground ends at x 20, less the agent radius; the 30 places reach about 0.55 from the centre.
    const Case cases[] = {
        {"mid-track", {0.0f, 0.0f, 0.0f}, true},
        {"at the side", {19.7f, 0.0f, 0.0f}, false},
        {"off the ground", {40.0f, 0.0f, 0.0f}, false},
    };
    const CrowdMap& crowd = Crowd(30);
    for (const Case& c : cases) {
        // Built for the living members alone. The 10 pooled ones were not part of the check, which
        // is why the loop below skips them.
        const game::FormationGround ground(*service, crowd, c.center, game::FormationGround::Members::Living);
        EXPECT_EQ(ground.IsOpen(), c.open) << c.name;
        for (auto [member, data] : crowd) {
            if (!member->IsLiving())
                continue;
            Vec3 own;
            // The reference answer comes from a separate search for this member. Find has to agree
            // on success or failure and on the point, so the shared search for open ground may
            // save work but not change a result. Off the ground both fail, and both still have to
            // give the same point.
            const bool ownFound = service->GetNavmeshPosition(c.center + data.offset, own);
            Vec3 found;
            ASSERT_EQ(ground.Find(data, found), ownFound) << c.name;
            ExpectNear(found, own, 1e-3f);
        }
    }
}

TEST_F(CharacterFixture, WithoutAnyMeshNothingIsWalkableButCrowdsStillWork) {
    installer->config.initialCount = 4;
    Compose(false);
    Vec3 found;
    EXPECT_FALSE(service->GetNavmeshPosition({1.0f, 0.0f, 1.0f}, found));
    const CrowdMap& crowd = Crowd(1, {1.0f, 0.0f, 1.0f});
    service->ModifyCountAndOffset(crowd, Gate(GateType::Add, 2), {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(service->GetLivingCount(crowd), 3);
    // With no mesh to sample, a member is placed at the centre plus its offset as it stands. Count
    // and formation therefore do not depend on navigation.
    ExpectNear(crowd.ViewAt(1)->GetTransform().Position(), Vec3(1, 0, 1) + crowd.DataAt(1).offset);
}

TEST_F(CharacterFixture, TheBlendEasesTowardsItsTargetAtTheConfiguredRate) {
    installer->config.initialCount = 1;
    installer->config.speed = 5.0f;
    Compose();
    const CrowdMap& crowd = Crowd(1);
    CharacterView& member = *crowd.ViewAt(0);
    ASSERT_NE(member.AnimatorCached(), nullptr);
    member.SetAnimation(1.0f);
    engine.Frame(1.0f / 60.0f);
    const float first = member.AnimatorCached()->GetFloat(CharacterView::BlendAnimatorId());
    // Speed 5 over 1/60 s closes 5/60 = 1/12 of the gap, so the first frame goes from 0 to about
    // 0.0833. The second adds 1/12 of the remaining 11/12 and reaches about 0.1597.
    EXPECT_NEAR(first, 1.0f / 12.0f, 1e-5f);
    engine.Frame(1.0f / 60.0f);
    // Read by name this time: the id used above and the name have to address the same animator
    // parameter.
    EXPECT_NEAR(member.AnimatorCached()->GetFloat("Blend"), first + (1.0f - first) / 12.0f, 1e-5f);
    // A long frame closes the gap at most: the rate is clamped to 1.
    member.SetAnimation(4.0f);
    // At speed 5 a step of 0.2 s already covers the whole gap. Without the limit, a full second
    // would give a rate of 5 and carry the blend far past its target of 4.
    engine.Frame(1.0f);
    EXPECT_NEAR(member.AnimatorCached()->GetFloat("Blend"), 4.0f, 1e-5f);
}

TEST_F(CharacterFixture, PooledMembersDoNotBlend) {
    installer->config.initialCount = 2;
    Compose();
    const CrowdMap& crowd = Crowd(1);
    CharacterView& pooled = *crowd.ViewAt(1);
    // The target is set on a member that is still pooled. Since it is not shown, the frame must
    // leave its animator at 0.
    pooled.SetAnimation(2.0f);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(pooled.AnimatorCached()->GetFloat("Blend"), 0.0f);
}

TEST_F(CharacterFixture, ADestinationNeedsAnAgentThatIsSwitchedOn) {
    installer->config.initialCount = 1;
    Compose();
    const CrowdMap& crowd = Crowd(1);
    CharacterView& member = *crowd.ViewAt(0);
    member.agentCached->SetEnabled(false);
    // While the agent is off, the request must leave it without a destination. The same call takes
    // effect once the agent is on again.
    member.SetDestination({2.0f, 0.0f, 2.0f});
    EXPECT_FALSE(member.agentCached->HasDestination());
    member.agentCached->SetEnabled(true);
    member.SetDestination({2.0f, 0.0f, 2.0f});
    EXPECT_TRUE(member.agentCached->HasDestination());
}

}  // namespace

namespace {

/// Which crowd each announcement named, and the count it carried.
struct CountChanges {
    // The handler keeps the address of this object, so an instance must stay alive and in place
    // while the service can still announce. Crowds are recorded by address, which tells two crowds
    // with equal contents apart.
    explicit CountChanges(game::ICharacterService& service) {
        service.OnLivingCountChanged().Subscribe(
            this, [this](const CrowdMap& crowd, int count) { calls.emplace_back(&crowd, count); });
    }
    std::vector<std::pair<const CrowdMap*, int>> calls;
};

TEST_F(CharacterFixture, EveryChangeOfALivingCountIsKeptAndAnnouncedOnceAndNoChangeIsSilent) {
    installer->config.initialCount = 6;
    Compose();
    const CrowdMap& player = Crowd(0);
    const CrowdMap& rival = Crowd(0);
    CountChanges changes(*service);
    using Calls = std::vector<std::pair<const CrowdMap*, int>>;

    service->ShowCharacter(player, {}, false);
    service->ShowCharacter(rival, {}, false);
    EXPECT_EQ(changes.calls, (Calls{{&player, 1}, {&rival, 1}}));

    // A gate is one announcement however many members it gives or takes.
    changes.calls.clear();
    // The count goes from 1 to 4 and then to 2. Multiplying by 1 leaves it at 2, so the third gate
    // must stay silent.
    service->ModifyCountAndOffset(player, Gate(GateType::Add, 3), {});
    service->ModifyCountAndOffset(player, Gate(GateType::Subtract, 2), {});
    service->ModifyCountAndOffset(player, Gate(GateType::Multiply, 1), {});
    EXPECT_EQ(changes.calls, (Calls{{&player, 4}, {&player, 2}}));
    EXPECT_EQ(service->GetLivingCount(player), 2);
    // The crowd keeps a count of its own, which has to match what the service answers.
    EXPECT_EQ(player.LivingCount(), 2);

    // A kill by member finds its crowd; a dead or pooled member changes nothing.
    changes.calls.clear();
    CharacterView& first = *player.ViewAt(0);
    // The call gets just the member, so the service has to find the crowd to announce. It answers
    // true only when a living member was killed. Slot 5 was never shown, since the gates reached
    // slot 3 at most.
    EXPECT_TRUE(service->KillCharacter(first));
    EXPECT_TRUE(first.IsDead());
    EXPECT_FALSE(service->KillCharacter(first));
    EXPECT_FALSE(service->KillCharacter(*player.ViewAt(5)));
    // The rival has one living member: the first call takes the count to 0, and the second finds
    // nobody and announces nothing.
    service->HideCharacter(rival);
    service->HideCharacter(rival);
    EXPECT_EQ(changes.calls, (Calls{{&player, 1}, {&rival, 0}}));

    // Back to the pool for a new stage: the dead one too, and an empty crowd says nothing.
    changes.calls.clear();
    // The player crowd still has one living member, so pooling it announces 0. The rival's count
    // is 0 already and does not change, hence the single call expected.
    service->PoolCharacters(player);
    service->PoolCharacters(rival);
    EXPECT_EQ(changes.calls, (Calls{{&player, 0}}));
    EXPECT_EQ(service->GetLivingCount(player), 0);
    for (const CharacterView* member : player.Views())
        EXPECT_FALSE(member->IsShown());
    service->ShowCharacter(player, {}, false);
    EXPECT_TRUE(first.IsLiving()) << "the first pooled member comes back alive";
    EXPECT_EQ(service->GetLivingCount(player), 1);
}

TEST_F(CharacterFixture, ACrowdMadeElsewhereIsRefusedWithOneErrorLine) {
    installer->config.initialCount = 2;
    Compose();
    const CrowdMap& owned = Crowd(1);
    // A copy has the same contents but is not the object the service made. Working on it would
    // change members that the real crowd's count does not know about, so the call is refused
    // before anything happens.
    CrowdMap copy = owned;
    CountChanges changes(*service);
    engine::LogCapture log;
    service->HideCharacter(copy);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "HideCharacter: the crowd was not made by"), 1);
    EXPECT_TRUE(owned.ViewAt(0)->IsLiving());
    EXPECT_TRUE(changes.calls.empty());
}

}  // namespace

namespace {

// What the shown walk yields must be what a walk of every member keeping the shown ones yields.
std::vector<CharacterView*> ShownByWalkingEveryone(const CrowdMap& crowd) {
    std::vector<CharacterView*> shown;
    for (CharacterView* member : crowd.Views())
        if (member->IsShown())
            shown.push_back(member);
    return shown;
}

// Collects through the crowd's own shown walk, in the order it yields, so that comparing with the
// full walk checks the members and their order together.
std::vector<CharacterView*> ShownList(const CrowdMap& crowd) {
    std::vector<CharacterView*> shown;
    for (auto [member, data] : crowd.Shown())
        shown.push_back(member);
    return shown;
}

TEST_F(CharacterFixture, TheShownListHoldsTheLivingAndTheDyingInOrderAndNoPooledMember) {
    Compose();
    const CrowdMap& crowd = Crowd(6);
    EXPECT_EQ(ShownList(crowd), ShownByWalkingEveryone(crowd));
    ASSERT_EQ(crowd.Shown().size(), 6u);

    // Two die in place (still shown), one in the middle by a sniper and the last by a gate.
    ASSERT_TRUE(service->KillCharacter(*crowd.ViewAt(2)));
    // This takes slot 5, the last one living. Slots 2 and 5 are now dead but shown: 6 shown, 4
    // living.
    service->HideCharacter(crowd);
    EXPECT_EQ(ShownList(crowd), ShownByWalkingEveryone(crowd));
    EXPECT_EQ(crowd.Shown().size(), 6u);
    EXPECT_EQ(CountDead(crowd), 2);
    // A gate that gives three shows the first pooled ones after them.
    service->ModifyCountAndOffset(crowd, game::GateDefinition{3, false, GateType::Add}, Vec3(0.0f));
    EXPECT_EQ(ShownList(crowd), ShownByWalkingEveryone(crowd));
    // The 6 shown before, two dead ones among them, plus 3 new ones make 9, while the living go
    // from 4 to 7.
    EXPECT_EQ(crowd.Shown().size(), 9u);
    EXPECT_EQ(service->GetLivingCount(crowd), 7);

    service->PoolCharacters(crowd);
    // Pooling takes the dead off the list as well, so the next show starts again from slot 0.
    EXPECT_TRUE(crowd.Shown().empty());
    service->ShowCharacter(crowd, Vec3(0.0f), false);
    EXPECT_EQ(ShownList(crowd), (std::vector<CharacterView*>{crowd.ViewAt(0)}));
}

}  // namespace
