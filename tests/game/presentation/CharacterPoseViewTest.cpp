/*
 * Checks how a pose component moves a member's Body, Head and Gun children to suit one blend
 * number held on the body's Animator. The fixture builds bare three-part members, writes their
 * blend, steps a real engine in fixed frames and reads the transforms back, so a changed blend
 * shows only after a frame has run. Most tests compare members living in the same engine, which
 * share its clock and differ only in blend or phase. The last two cover death: one checks the look
 * as a plain function of seconds, the other kills a template-built member and takes it back from
 * the pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/CharacterTemplate.h"
#include "content/templates/RivalCharacterTemplate.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/presentation/CharacterPoseView.h"
#include "game/shared/CharacterData.h"
#include "game/shared/CharacterView.h"
#include "game/shared/CrowdMap.h"
#include "tests/support/fakes/FakeDrawingBackend.h"

namespace {

using engine::Vec3;
using game::CharacterPoseView;

constexpr float kFrame = 1.0f / 60.0f;
// Blends are positions along a row of poses one unit apart, so fractions mix neighbours: 3.5 is
// half way from dancing to dying. The half-step tests rely on this spacing.
constexpr float kIdle = 0.0f;
constexpr float kRunning = 1.0f;
constexpr float kShooting = 2.0f;
constexpr float kDancing = 3.0f;
constexpr float kDying = 4.0f;

// The same build as a crowd member's: capsule body with the animator, head on top, gun at the hip.
const Vec3 kBodyScale{0.16f, 0.3f, 0.16f};
const Vec3 kBodyPosition{0.0f, 0.15f, 0.0f};
const Vec3 kHeadPosition{0.0f, 0.49f, 0.0f};
const Vec3 kGunPosition{0.06f, 0.18f, 0.08f};

// Borrowed pointers to one built member. The scene owns the objects, so copies of a Member point
// at the same ones, and none may be used once the root is destroyed.
struct Member {
    engine::GameObject* root = nullptr;
    CharacterPoseView* pose = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* head = nullptr;
    engine::Transform* gun = nullptr;

    void SetBlend(float blend) const { animator->SetFloat(CharacterPoseView::BlendAnimatorId(), blend); }
    /// Cosine of the body's angle from upright: 1 standing, 0 lying.
    float Upright() const { return glm::dot(body->Rotation() * engine::math::kUp, engine::math::kUp); }
    // Rounding can push the cosine a hair over 1, where acos gives NaN, hence the cap. A cosine of
    // 1 gives 0 degrees and a cosine of 0 gives 90.
    float LeanDegrees() const { return glm::degrees(std::acos(std::min(1.0f, Upright()))); }
};

struct Snapshot {
    Vec3 bodyPosition, headPosition, gunPosition, bodyScale;
    engine::Quat bodyRotation;
    // Compares every field exactly, with no tolerance, so tests using it demand identical poses
    // rather than close ones.
    bool operator==(const Snapshot&) const = default;
};

// Reads local values, so two members can be compared by pose alone, wherever their roots stand.
Snapshot Take(const Member& m) {
    return {m.body->LocalPosition(), m.head->LocalPosition(), m.gun->LocalPosition(), m.body->LocalScale(),
            m.body->LocalRotation()};
}

class CharacterPoseFixture : public testing::Test {
protected:
    // Members are posed only for a frame that is drawn.
    void SetUp() override { engine.SetRenderBackend(std::make_unique<test::FakeDrawingBackend>()); }

    // Builds the children before adding the pose component, so they are there whenever it looks
    // for them. The transforms still hold the rest pose on return; the blend takes effect on the
    // next drawn frame.
    Member AddMember(float blend) {
        Member m;
        m.root = &engine.GetScenes().CreateGameObject("Member");
        engine::GameObject& body = m.root->CreateChild("Body");
        body.GetTransform().SetLocalScale(kBodyScale);
        body.GetTransform().SetLocalPosition(kBodyPosition);
        m.animator = &body.AddComponent<engine::Animator>();
        m.root->CreateChild("Head").GetTransform().SetLocalPosition(kHeadPosition);
        m.root->CreateChild("Gun").GetTransform().SetLocalPosition(kGunPosition);
        m.pose = &m.root->AddComponent<CharacterPoseView>();
        // The pose runs on the engine's own time, which is what lets a test freeze it through the
        // time scale.
        m.pose->SetClock(engine.GetTime());
        m.body = &body.GetTransform();
        m.head = m.root->GetTransform().Find("Head");
        m.gun = m.root->GetTransform().Find("Gun");
        m.SetBlend(blend);
        return m;
    }

    // Steps the engine by a fixed time, so counts convert directly to game time: 60 frames are one
    // second.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine.Frame(kFrame);
    }

    engine::Engine engine;
};

TEST_F(CharacterPoseFixture, EachAnimationStandsOrLiesAsItShould) {
    // The bounds are cosines of the lean: 0.999 is about 2.6 degrees, 0.98 about 11.5 and 0.95
    // about 18. A runner must therefore lean between roughly 2.6 and 18 degrees, and the dead lie
    // within 3 degrees of flat.
    struct Case {
        float blend;
        float minUpright;
        float maxUpright;
    };
    // Dancing sways a little; the dead lie nearly flat.
    const Case cases[] = {{kIdle, 0.999f, 1.0f},
                          {kRunning, 0.95f, 0.999f},
                          {kShooting, 0.999f, 1.0f},
                          {kDancing, 0.98f, 1.0f},
                          {kDying, -0.05f, 0.05f}};
    std::vector<Member> members;
    for (const Case& c : cases)
        members.push_back(AddMember(c.blend));
    // Two seconds covers every cycle's highs and lows.
    for (int frame = 0; frame < 120; ++frame) {
        // Steps one frame at a time so the bounds must hold on every frame, not just at the end of
        // the two seconds.
        Frames(1);
        for (std::size_t i = 0; i < members.size(); ++i) {
            EXPECT_GE(members[i].Upright(), cases[i].minUpright)
                << "blend " << cases[i].blend << " frame " << frame;
            EXPECT_LE(members[i].Upright(), cases[i].maxUpright)
                << "blend " << cases[i].blend << " frame " << frame;
        }
    }
}

TEST_F(CharacterPoseFixture, AFallenMemberLiesForwardAndSinksBelowItsStandingHeight) {
    Member standing = AddMember(kIdle);
    Member fallen = AddMember(kDying);
    // One frame is enough, because the pose follows the blend as it stands and does not ease into
    // the fall.
    Frames(1);
    EXPECT_LT(fallen.body->Position().y, standing.body->Position().y);
    EXPECT_LT(fallen.head->Position().y, 0.1f);
    // Towards the ground in front: the head lands ahead of the feet.
    EXPECT_GT(fallen.head->Position().z, 0.4f);
    // Sunk a little, not buried: the body's centre stays above the ground.
    EXPECT_GT(fallen.body->Position().y, 0.0f);
}

TEST_F(CharacterPoseFixture, ShootingRaisesTheGunInFrontAboveItsIdleHeight) {
    // The idle member is the yardstick for height and reach, so the test holds no absolute gun
    // position of its own.
    Member idle = AddMember(kIdle);
    Member shooting = AddMember(kShooting);
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        EXPECT_GT(shooting.gun->Position().y, idle.gun->Position().y + 0.1f) << frame;
        EXPECT_GT(shooting.gun->Position().z, idle.gun->Position().z) << frame;
        // Still below the head, where hands can hold it.
        EXPECT_LT(shooting.gun->Position().y, shooting.head->Position().y) << frame;
    }
}

TEST_F(CharacterPoseFixture, RunningBobsOverTimeWhileIdleBarelyMoves) {
    Member idle = AddMember(kIdle);
    Member running = AddMember(kRunning);
    // Each low starts far too high and each high far too low, so the first frame replaces both.
    float idleLow = 1e9f, idleHigh = -1e9f, idleHeadLow = 1e9f, idleHeadHigh = -1e9f;
    float runLow = 1e9f, runHigh = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        idleLow = std::min(idleLow, idle.body->Position().y);
        idleHigh = std::max(idleHigh, idle.body->Position().y);
        idleHeadLow = std::min(idleHeadLow, idle.head->Position().y);
        idleHeadHigh = std::max(idleHeadHigh, idle.head->Position().y);
        runLow = std::min(runLow, running.body->Position().y);
        runHigh = std::max(runHigh, running.body->Position().y);
        EXPECT_GT(running.LeanDegrees(), 5.0f) << frame;
        // The lean in degrees has no direction; a positive z on the body's up axis shows that it
        // tips forward and not back.
        EXPECT_GT(running.body->Up().z, 0.0f) << "leans forward, frame " << frame;
    }
    // Over one second the runner's body must travel more than 0.02, at least 200 times what the
    // idle body is allowed.
    EXPECT_GT(runHigh - runLow, 0.02f);
    EXPECT_LT(idleHigh - idleLow, 1e-4f);
    // Breathing lifts the head by a hair, and does move it.
    EXPECT_LT(idleHeadHigh - idleHeadLow, 0.02f);
    // The upper bound alone would also pass for a head that never moves.
    EXPECT_GT(idleHeadHigh - idleHeadLow, 0.0f);
}

TEST_F(CharacterPoseFixture, DancingHopsAndTurns) {
    Member dancing = AddMember(kDancing);
    float low = 1e9f, high = -1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        low = std::min(low, dancing.body->Position().y);
        high = std::max(high, dancing.body->Position().y);
        // Signed heading about the vertical axis: 0 faces along +z and positive turns towards +x.
        // A forward of (0.5, 0, 0.87) gives about 30 degrees.
        const float facing = glm::degrees(std::atan2(dancing.body->Forward().x, dancing.body->Forward().z));
        leftmost = std::min(leftmost, facing);
        rightmost = std::max(rightmost, facing);
    }
    EXPECT_GT(high - low, 0.04f);
    // Both ends are checked, so a dancer turning to one side only would fail.
    EXPECT_LT(leftmost, -30.0f);
    EXPECT_GT(rightmost, 30.0f);
}

TEST_F(CharacterPoseFixture, BlendsBetweenWholeValuesFallBetweenTheNeighbouringPoses) {
    struct Case {
        float lower;
        const char* measure;
    };
    // Each pair is judged by a quantity that sets its two poses apart on every frame. Lean
    // separates idle from running and dancing from dying; gun height separates shooting from both
    // its neighbours.
    const Case cases[] = {{kIdle, "lean"}, {kRunning, "gun"}, {kShooting, "gun"}, {kDancing, "lean"}};
    // Any name other than "lean" is measured as gun height.
    const auto measure = [](const Member& m, const std::string& what) {
        return what == "lean" ? m.LeanDegrees() : m.gun->Position().y;
    };
    for (const Case& c : cases) {
        Member lower = AddMember(c.lower);
        Member middle = AddMember(c.lower + 0.5f);
        Member upper = AddMember(c.lower + 1.0f);
        // All three share one phase, so their cycles line up. Otherwise the middle member could
        // leave the range through timing alone, even with correct blending.
        for (const Member* m : {&lower, &middle, &upper})
            m->pose->SetPhase(1.0f);
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const float a = measure(lower, c.measure);
            const float b = measure(upper, c.measure);
            const float mid = measure(middle, c.measure);
            // The comparison is strict, so a middle member that snaps to either neighbour's pose
            // fails.
            EXPECT_GT(mid, std::min(a, b)) << "from " << c.lower << " frame " << frame;
            EXPECT_LT(mid, std::max(a, b)) << "from " << c.lower << " frame " << frame;
        }
        for (const Member* m : {&lower, &middle, &upper})
            m->root->Destroy();
    }
}

TEST_F(CharacterPoseFixture, HalfWayThroughAFallTheBodyIsHalfWayDown) {
    Member falling = AddMember(3.5f);
    Frames(1);
    // Half of a 90 degree fall is 45; the tolerance leaves room for the dance's sway, which is
    // still half mixed in.
    EXPECT_NEAR(falling.LeanDegrees(), 45.0f, 8.0f);
}

TEST_F(CharacterPoseFixture, BlendsOutsideTheTableHoldTheNearestEnd) {
    struct Case {
        float blend;
        float sameAs;
    };
    // Below the first pose holds idle and above the last holds dying. Infinity counts as above,
    // while NaN, which has no place in the order, falls back to idle.
    const Case cases[] = {{-1.0f, kIdle},
                          {9.0f, kDying},
                          {std::numeric_limits<float>::quiet_NaN(), kIdle},
                          {std::numeric_limits<float>::infinity(), kDying}};
    for (const Case& c : cases) {
        Member odd = AddMember(c.blend);
        Member plain = AddMember(c.sameAs);
        // Members get different phases by default, which would make the exact comparison fail even
        // for equal blends.
        odd.pose->SetPhase(0.5f);
        plain.pose->SetPhase(0.5f);
        Frames(3);
        EXPECT_EQ(Take(odd), Take(plain)) << c.blend;
        odd.root->Destroy();
        plain.root->Destroy();
    }
}

TEST_F(CharacterPoseFixture, TimeScaleZeroFreezesEveryPose) {
    std::vector<Member> members;
    for (float blend : {kIdle, kRunning, kShooting, kDancing, 3.5f})
        members.push_back(AddMember(blend));
    // Lets the cycles get under way first, so the freeze is tested in mid-movement rather than at
    // a starting pose.
    Frames(7);
    std::vector<Snapshot> before;
    for (const Member& m : members)
        before.push_back(Take(m));
    // Frames go on being drawn; only scaled time stands still, so any change in a pose would have
    // to come from something other than the clock.
    engine.GetTime().SetTimeScale(0.0f);
    Frames(30);
    for (std::size_t i = 0; i < members.size(); ++i)
        EXPECT_EQ(Take(members[i]), before[i]) << "member " << i;
    engine.GetTime().SetTimeScale(1.0f);
    Frames(5);
    // Member 1 is the runner, whose pose changes plainly within a few frames. This shows that the
    // stillness came from the time scale and that movement resumes.
    EXPECT_NE(Take(members[1]), before[1]);
}

TEST_F(CharacterPoseFixture, MembersOutOfPhaseMoveApartAndMembersInPhaseMoveAlike) {
    Member first = AddMember(kRunning);
    Member second = AddMember(kRunning);
    Member twin = AddMember(kRunning);
    Frames(1);
    EXPECT_NE(first.pose->Phase(), second.pose->Phase());
    // The twin is built like the others and differs from the first only until this line, so
    // matching poses afterwards must come from the phase.
    twin.pose->SetPhase(first.pose->Phase());
    int differing = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        if (Take(first) != Take(second))
            ++differing;
        EXPECT_EQ(Take(first), Take(twin)) << frame;
    }
    // The two must differ on all 30 frames; cycles that met even once would fail.
    EXPECT_EQ(differing, 30);
}

TEST_F(CharacterPoseFixture, PhasesFollowCreationOrderSoEveryRunRepeats) {
    const auto phases = [] {
        // Each call starts a fresh engine, so creation order begins anew. A counter shared by the
        // whole process, or an unseeded random number, would make the second list differ from the
        // first.
        engine::Engine other;
        std::vector<CharacterPoseView*> poses;
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& root = other.GetScenes().CreateGameObject("Member");
            root.CreateChild("Body").AddComponent<engine::Animator>();
            poses.push_back(&root.AddComponent<CharacterPoseView>());
        }
        other.Frame(kFrame);
        // The phases are copied out as numbers because the pose pointers die with the engine when
        // the lambda returns.
        std::vector<float> found;
        for (const CharacterPoseView* pose : poses)
            found.push_back(pose->Phase());
        return found;
    };
    const std::vector<float> once = phases();
    EXPECT_EQ(once, phases());
    EXPECT_NE(once[1], once[2]);
}

TEST_F(CharacterPoseFixture, WhileNothingDrawsMembersKeepTheirRestPoseAndArePosedOnTheNextDrawnFrame) {
    engine.SetRenderBackend(nullptr);
    Member m = AddMember(kRunning);
    const Snapshot rest = Take(m);
    Frames(30);
    EXPECT_EQ(Take(m), rest);

    engine.SetRenderBackend(std::make_unique<test::FakeDrawingBackend>());
    Frames(1);
    EXPECT_NE(Take(m), rest);
    // Shows that the new pose is the runner's lean and not merely some change from rest.
    EXPECT_LT(m.Upright(), 0.999f);
}

TEST_F(CharacterPoseFixture, AMemberWithoutABodyAnimatorWarnsEvenWhileNothingDraws) {
    engine.SetRenderBackend(nullptr);
    engine::LogCapture log;
    // The object has no children at all, so the search for a body must fail. The warning has to
    // come on a frame that draws nothing, which shows the check is not skipped along with the
    // posing.
    auto& pose = engine.GetScenes().CreateGameObject("Statue").AddComponent<CharacterPoseView>();
    Frames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Statue"), 1);
    EXPECT_FALSE(pose.IsEnabled());
}

TEST_F(CharacterPoseFixture, AMemberWithoutABodyAnimatorWarnsOnceAndKeepsItsPose) {
    engine::LogCapture log;
    engine::GameObject& root = engine.GetScenes().CreateGameObject("Statue");
    engine::Transform& head = root.CreateChild("Head").GetTransform();
    head.SetLocalPosition(kHeadPosition);
    auto& pose = root.AddComponent<CharacterPoseView>();
    // Ten frames against one expected warning: the component disables itself after the first
    // failure instead of repeating it each frame.
    Frames(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Statue"), 1);
    EXPECT_TRUE(log.Contains("Body"));
    EXPECT_FALSE(pose.IsEnabled());
    EXPECT_EQ(head.LocalPosition(), kHeadPosition);
}

TEST_F(CharacterPoseFixture, ANonFinitePhaseIsRefusedWithAWarning) {
    engine::LogCapture log;
    Member m = AddMember(kRunning);
    // A valid phase is set first, so the test can tell that the refused NaN leaves the earlier
    // value in place rather than resetting it.
    m.pose->SetPhase(2.0f);
    m.pose->SetPhase(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(m.pose->Phase(), 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "phase"), 1);
}

TEST_F(CharacterPoseFixture, BothCrowdsMembersFallWhenTheyDie) {
    content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
    content::RivalCharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
    for (const char* id : {content::CharacterTemplate::kPlayerId, content::RivalCharacterTemplate::kId}) {
        engine::GameObject* root = engine.GetTemplates().Instantiate(id);
        ASSERT_NE(root, nullptr) << id;
        ASSERT_NE(root->GetComponent<CharacterPoseView>(), nullptr) << id;
        engine::Transform* body = root->GetTransform().Find("Body");
        ASSERT_NE(body, nullptr) << id;
        // Writes the dying blend straight to the animator, without killing the member through a
        // crowd, so only the template's parts and the pose itself are tested.
        body->GetComponent<engine::Animator>()->SetFloat(CharacterPoseView::BlendAnimatorId(), kDying);
        Frames(1);
        EXPECT_NEAR(glm::dot(body->Up(), engine::math::kUp), 0.0f, 0.05f) << id;
    }
}

}  // namespace

TEST(CharacterDeathLook, ADeathFallsFlashesSinksAndIsGoneInItsTime) {
    // Fall and sink run from 0 to 1 and are held to ranges, so their easing may change freely
    // between the fixed ends. The flash is checked only as present or absent.
    struct Case {
        float seconds;
        float minFall, maxFall;
        bool flashing;
        float minSink, maxSink;
        bool gone;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, false, 0.0f, 0.0f, false},
        {0.12f, 0.1f, 0.5f, false, 0.0f, 0.0f, false},
        {CharacterPoseView::kFallSeconds, 1.0f, 1.0f, true, 0.0f, 0.0f, false},
        {0.3f, 1.0f, 1.0f, true, 0.0f, 0.0f, false},
        {0.5f, 1.0f, 1.0f, false, 0.4f, 0.8f, false},
        {CharacterPoseView::kGoneSeconds, 1.0f, 1.0f, false, 1.0f, 1.0f, true},
        {5.0f, 1.0f, 1.0f, false, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The look depends on nothing but the seconds passed in, so this test needs no engine and
        // can jump to any moment.
        const CharacterPoseView::DeathLook look = CharacterPoseView::DeathAt(c.seconds);
        EXPECT_GE(look.fall, c.minFall);
        EXPECT_LE(look.fall, c.maxFall);
        EXPECT_EQ(look.flash > 0.0f, c.flashing);
        EXPECT_GE(look.sink, c.minSink);
        EXPECT_LE(look.sink, c.maxSink);
        EXPECT_EQ(look.gone, c.gone);
    }
    EXPECT_LE(CharacterPoseView::kGoneSeconds, 0.6f) << "no body outlasts the moment of its death";
}

TEST_F(CharacterPoseFixture, AKilledMemberFallsAtOnceIsGoneWithinItsTimeAndComesBackWholeFromThePool) {
    content::CharacterTemplate::Register(engine.GetTemplates(), engine.GetAssets(), engine.GetTime());
    engine::GameObject* root = engine.GetTemplates().Instantiate(content::CharacterTemplate::kPlayerId);
    ASSERT_NE(root, nullptr);
    auto* member = root->GetComponent<game::CharacterView>();
    ASSERT_NE(member, nullptr);
    game::CrowdMap crowd;
    ASSERT_TRUE(crowd.Insert(member, game::CharacterData{}));
    // Hidden first, so that Show has to bring the member up itself, as it does for one waiting in
    // the pool.
    root->SetActive(false);
    ASSERT_TRUE(crowd.Show(*member));
    engine::Transform* body = root->GetTransform().Find("Body");
    // Counts visible renderers under the root, since a member that is gone keeps its objects
    // active and only stops being drawn.
    const auto drawn = [&] {
        int count = 0;
        for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>())
            count += renderer->IsVisible() ? 1 : 0;
        return count;
    };
    const auto upright = [&] { return glm::dot(body->Up(), engine::math::kUp); };
    Frames(2);
    const int whole = drawn();
    // Guards the later comparisons: had nothing been drawn to begin with, a count of zero after
    // death would prove nothing.
    ASSERT_GT(whole, 3);
    const float standingY = body->Position().y;

    // The frame count below is cut to a whole number, so one frame is added to be sure the fall
    // has ended.
    ASSERT_TRUE(crowd.Kill(*member));
    // The blend eases slowly towards dying; the fall does not wait for it.
    Frames(static_cast<int>(CharacterPoseView::kFallSeconds * 60.0f) + 1);
    EXPECT_NEAR(upright(), 0.0f, 0.05f) << "flat within a quarter of a second";
    EXPECT_EQ(drawn(), whole);
    Frames(12);
    EXPECT_LT(body->Position().y, standingY - 0.1f) << "sinking into the ground";
    // Runs the whole time from fall to gone on top of the 12 frames already spent, so the end is
    // passed with frames to spare.
    Frames(static_cast<int>((CharacterPoseView::kGoneSeconds - CharacterPoseView::kFallSeconds) * 60.0f));
    EXPECT_EQ(drawn(), 0) << "gone once its death has played";
    EXPECT_TRUE(root->ActiveSelf()) << "still shown to the game, which counts it dead";

    // The same object is shown again, so the fall, the sinking, the hidden renderers and the flash
    // must all have been undone.
    crowd.PoolAll();
    ASSERT_TRUE(crowd.Show(*member));
    Frames(2);
    EXPECT_EQ(drawn(), whole);
    EXPECT_GT(upright(), 0.9f);
    for (auto* renderer : root->GetComponentsInChildren<engine::MeshRenderer>())
        EXPECT_FALSE(renderer->Tint().has_value())
            << "no flash left on " << renderer->GetGameObject().GetName();
}
