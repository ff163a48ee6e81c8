/*
 * Drives the tweens of transforms, fading groups and materials by hand-fed frame times and checks
 * where they land, what stops them and whether OnComplete runs. Tests on scene objects start
 * tweens through a TweenScene and step them with RunFor, while the material tests use a bare
 * Tweens and pass the deltas themselves. Every update takes a scaled and an unscaled delta, so a
 * paused game is simply a scaled delta of zero. Tweens whose target is killed, destroyed or
 * released must end without completing.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadingGroup.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::FadingGroup;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Material;
using engine::Quat;
using engine::Transform;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vec3;
namespace math = engine::math;

constexpr float kFrame = 1.0f / 60.0f;

struct TweenScene {
    // Declared ahead of the others because scene is made from it, and so that tweens is destroyed
    // first, while the scene objects still exist.
    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Tweens");
    Tweens tweens;

    Transform& MakeTransform(const char* name) { return scene.CreateGameObject(name).GetTransform(); }

    // The larger delta sets the frame count, so a paused clock still gets its frames: 0.3 s with
    // deltas 0 and 1/60 gives 18 updates. At least one delta must be positive, or the division is
    // by zero. Callers ask for somewhat more time than the tween lasts when they need it finished,
    // which absorbs rounding in the summed frames.
    void RunFor(float seconds, float scaledDelta = kFrame, float unscaledDelta = kFrame) {
        const int frames = static_cast<int>(std::ceil(seconds / std::max(scaledDelta, unscaledDelta)));
        for (int i = 0; i < frames; ++i)
            tweens.Update(scaledDelta, unscaledDelta);
    }
};

TEST(TransformTweens, MoveScaleAndLocalMoveLandExactlyOnTheirEnds) {
    TweenScene s;
    Transform& parent = s.MakeTransform("Parent");
    parent.SetPosition(Vec3(10.0f, 0.0f, 0.0f));
    Transform& child = s.MakeTransform("Child");
    child.SetParent(&parent, false);
    Transform& other = s.MakeTransform("Other");

    s.tweens.MoveTo(child, Vec3(1.0f, 2.0f, 3.0f), 0.4f);
    s.tweens.ScaleTo(child, 0.3f, 0.2f);
    s.tweens.MoveLocalTo(other, Vec3(-0.1f, 0.7f, 0.9f), 0.3f).SetEase(Ease::OutBack);
    s.RunFor(0.5f);

    EXPECT_TRUE(math::Approximately(child.Position(), Vec3(1.0f, 2.0f, 3.0f)));
    // The parent sits at x = 10, so world x = 1 means local x = 1 - 10 = -9. Positions worked out
    // through a parent are compared approximately; the values tweened directly below must match
    // exactly.
    EXPECT_TRUE(math::Approximately(child.LocalPosition(), Vec3(-9.0f, 2.0f, 3.0f)));
    EXPECT_EQ(child.LocalScale(), Vec3(0.3f));
    EXPECT_EQ(other.LocalPosition(), Vec3(-0.1f, 0.7f, 0.9f));
    EXPECT_EQ(s.tweens.ActiveCount(), 0u);
}

TEST(TransformTweens, LocalTurnTakesTheShortWayAndEndsOnTheGivenRotation) {
    TweenScene s;
    Transform& gun = s.MakeTransform("Gun");
    // 270 degrees is the same turn as -90, so the short way round is a quarter turn backwards.
    const Quat end = math::FromEulerDegrees(Vec3(0.0f, 270.0f, 0.0f));
    s.tweens.RotateLocalTo(gun, end, 0.5f).SetEase(Ease::Linear);

    s.RunFor(0.25f);
    // Half-way round the short way (-45 degrees about up): forward leans to -x, not to +x.
    const Vec3 forward = gun.LocalRotation() * math::kForward;
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-3f);

    // Brings the total to 0.55 s, past the 0.5 s duration, so the exact end rotation must have
    // been written.
    s.RunFor(0.3f);
    EXPECT_EQ(gun.LocalRotation(), end);
}

TEST(TransformTweens, WorldTurnEndsOnTheGivenWorldRotationUnderATurnedParent) {
    TweenScene s;
    Transform& parent = s.MakeTransform("Parent");
    parent.SetRotation(math::FromEulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
    Transform& child = s.MakeTransform("Child");
    child.SetParent(&parent, false);
    // Under a parent turned by 90 degrees, a world turn of -30 needs a local one of -120; writing
    // the end value as a local rotation would leave the child facing 60.
    const Quat end = math::FromEulerDegrees(Vec3(0.0f, -30.0f, 0.0f));
    s.tweens.RotateTo(child, end, 0.2f);
    s.RunFor(0.3f);
    // Compares directions instead of quaternions, since a quaternion and its negative stand for
    // the same rotation.
    EXPECT_TRUE(math::Approximately(child.Forward(), end * math::kForward));
}

struct PunchCase {
    Vec3 startScale;
    Vec3 punch;
    float duration;
    int vibrato;
    float elasticity;
};

class PunchScale : public testing::TestWithParam<PunchCase> {};

TEST_P(PunchScale, ShakesAroundTheStartAndReturnsToItExactly) {
    const PunchCase& c = GetParam();
    TweenScene s;
    Transform& label = s.MakeTransform("Label");
    label.SetLocalScale(c.startScale);
    int completed = 0;
    s.tweens.PunchScale(label, c.punch, c.duration, c.vibrato, c.elasticity).OnComplete([&] { ++completed; });

    float largestTowardsPunch = 0.0f;
    float largestAway = 0.0f;
    bool moved = false;
    while (s.tweens.ActiveCount() > 0) {
        s.tweens.Update(kFrame, kFrame);
        // The offset is projected on the punch to give a signed fraction of it: offset (0.05,
        // 0.05, 0) with punch (0.1, 0.1, 0) gives 0.01 / 0.02 = 0.5. The punch must not be zero,
        // as its squared length is the divisor.
        const Vec3 offset = label.LocalScale() - c.startScale;
        // Every axis moves along the punch: z stays put when the punch has no z.
        const float along = glm::dot(offset, c.punch) / glm::dot(c.punch, c.punch);
        EXPECT_TRUE(math::Approximately(offset, c.punch * along));
        largestTowardsPunch = std::max(largestTowardsPunch, along);
        largestAway = std::max(largestAway, -along);
        moved = moved || along != 0.0f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(largestTowardsPunch, 1.0f + 1e-5f);
    // Guards against a punch that hardly shows: some sampled frame must reach more than half of
    // it.
    EXPECT_GT(largestTowardsPunch, 0.5f);
    // Elasticity limits the swing to the far side of the start: 0 allows none beyond the
    // tolerance, 1 allows as much as the punch itself.
    EXPECT_LE(largestAway, c.elasticity + 1e-5f);
    EXPECT_EQ(label.LocalScale(), c.startScale);
    EXPECT_EQ(completed, 1);
}

// The cases cover uneven start scales, a shrinking punch, zero elasticity, and a 0.05 s punch that
// lasts only about three frames, where few samples are left to show any movement.
INSTANTIATE_TEST_SUITE_P(Punches, PunchScale,
                         testing::Values(PunchCase{Vec3(1.0f), Vec3(0.1f, 0.1f, 0.0f), 0.5f, 10, 1.0f},
                                         PunchCase{Vec3(0.7f, 0.9f, 1.3f), Vec3(-0.2f, -0.2f, 0.0f), 0.5f, 10,
                                                   1.0f},
                                         PunchCase{Vec3(2.0f), Vec3(0.5f), 1.0f, 4, 0.0f},
                                         PunchCase{Vec3(1.0f), Vec3(0.3f, 0.0f, 0.0f), 0.05f, 1, 0.5f}));

TEST(TransformTweens, KillOfATransformStopsItsMovesScalesAndPunchesButNotAnotherTransformsTweens) {
    TweenScene s;
    Transform& mover = s.MakeTransform("Mover");
    Transform& other = s.MakeTransform("Other");
    int completed = 0;
    s.tweens.MoveTo(mover, Vec3(0.0f, 0.0f, 10.0f), 1.0f).OnComplete([&] { ++completed; });
    s.tweens.PunchScale(mover, Vec3(0.5f), 1.0f).OnComplete([&] { ++completed; });
    s.tweens.ScaleTo(other, 2.0f, 1.0f);
    // Stops half-way, so the kill hits tweens that have already moved their target and not yet
    // completed.
    s.RunFor(0.5f);
    const Vec3 stoppedAt = mover.Position();

    s.tweens.Kill(&mover);
    // Reaches 1.5 s in all, enough for the killed tweens to have completed had they lived, and for
    // the other transform's to finish.
    s.RunFor(1.0f);
    EXPECT_EQ(mover.Position(), stoppedAt);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(other.LocalScale(), Vec3(2.0f));
}

TEST(TransformTweens, TweenOfADestroyedObjectEndsSilently) {
    TweenScene s;
    GameObject& doomed = s.scene.CreateGameObject("Doomed");
    Transform& kept = s.MakeTransform("Kept");
    int completed = 0;
    TweenHandle move =
        s.tweens.MoveTo(doomed.GetTransform(), Vec3(5.0f), 0.5f).OnComplete([&] { ++completed; });
    s.tweens.PunchScale(doomed.GetTransform(), Vec3(0.2f), 0.5f).OnComplete([&] { ++completed; });
    s.tweens.MoveTo(kept, Vec3(5.0f), 0.5f);
    s.RunFor(0.1f);

    // Only the tweens are updated after this, not the scene manager, so ending the doomed tweens
    // cannot depend on a scene step.
    doomed.Destroy();
    s.RunFor(1.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(kept.Position(), Vec3(5.0f));
}

TEST(TransformTweens, DelayedCallLinkedToAnOwnerDiesWithIt) {
    TweenScene s;
    GameObject& owner = s.scene.CreateGameObject("Owner");
    int linkedCalls = 0;
    int freeCalls = 0;
    // The link ties the call to the object's lifetime. The unlinked call with the same delay is
    // the control: it shows that the time did pass.
    s.tweens.DelayedCall(0.5f, [&] { ++linkedCalls; }).SetLink(owner);
    s.tweens.DelayedCall(0.5f, [&] { ++freeCalls; });
    owner.Destroy();
    s.RunFor(1.0f);
    EXPECT_EQ(linkedCalls, 0);
    EXPECT_EQ(freeCalls, 1);
}

TEST(FadingGroupTweens, WindowFadeRunsInUnscaledTimeWhileTheGameIsPaused) {
    TweenScene s;
    auto& group = s.scene.CreateGameObject("Window").AddComponent<FadingGroup>();
    group.SetAlpha(0.0f);
    int completed = 0;
    s.tweens.FadeTo(group, 1.0f, 0.5f).SetUnscaled().OnComplete([&] { ++completed; });

    // No scaled time passes, but 0.25 of 0.5 s unscaled does; OutQuad at half time is 1 - 0.5 *
    // 0.5 = 0.75.
    s.tweens.Update(0.0f, 0.25f);
    // Default ease: three quarters of the way at half time.
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-5f);
    s.RunFor(0.3f, 0.0f, kFrame);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST(FadingGroupTweens, ScaledFadeStandsStillAtTimeScaleZero) {
    TweenScene s;
    auto& group = s.scene.CreateGameObject("Hint").AddComponent<FadingGroup>();
    s.tweens.FadeTo(group, 0.0f, 0.5f);
    // A full second of unscaled time, twice the duration, must leave a fade without SetUnscaled at
    // its starting alpha and still active.
    s.RunFor(1.0f, 0.0f, kFrame);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(s.tweens.IsTweening(&group));
}

TEST(MaterialTweens, FloatPropertyFadesFromItsCurrentValueWithTheDefaultEase) {
    Tweens tweens;
    auto ground = std::make_shared<Material>("Ground");
    auto sides = std::make_shared<Material>("Sides");
    ground->SetFloat("_Fade", 0.2f);
    sides->SetFloat("_Fade", 0.0f);
    tweens.FloatTo(ground, "_Fade", 1.0f, 1.0f);
    tweens.FloatTo(sides, "_Fade", 1.0f, 1.0f);

    // Half time eases to 0.75, so ground reaches 0.2 + 0.8 * 0.75 = 0.8 while sides, starting at
    // 0, reaches 0.75.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(ground->GetFloat("_Fade"), 0.2f + 0.8f * 0.75f, 1e-5f);
    EXPECT_NEAR(sides->GetFloat("_Fade"), 0.75f, 1e-5f);

    // Killing one material leaves the other fading on.
    tweens.Kill(sides.get());
    // The total of 1.1 s passes the end, so ground lands on 1 and sides keeps the value it had
    // when killed.
    tweens.Update(0.6f, 0.6f);
    EXPECT_EQ(ground->GetFloat("_Fade"), 1.0f);
    EXPECT_NEAR(sides->GetFloat("_Fade"), 0.75f, 1e-5f);
}

TEST(MaterialTweens, MainAndNamedColoursLandOnTheirEnds) {
    Tweens tweens;
    auto light = std::make_shared<Material>("Light", Color{0.0f, 1.0f, 0.0f, 1.0f});
    light->SetColor("_Glow", Color{0.1f, 0.1f, 0.1f, 0.3f});
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Color glow{0.9f, 0.2f, 0.3f, 0.7f};
    // Two tweens run on one material, one for the main colour and one for a named colour; neither
    // may replace the other.
    tweens.ColorTo(light, red, 0.3f).SetEase(Ease::InOutSine);
    tweens.ColorTo(light, "_Glow", glow, 0.3f);

    // InOutSine is 0.5 at half time, so red rising from 0 and green falling from 1 meet at 0.5.
    tweens.Update(0.15f, 0.15f);
    EXPECT_NEAR(light->GetColor().r, 0.5f, 1e-4f);
    EXPECT_NEAR(light->GetColor().g, 0.5f, 1e-4f);
    tweens.Update(0.2f, 0.2f);
    EXPECT_EQ(light->GetColor(), red);
    EXPECT_EQ(light->GetColor("_Glow"), glow);
}

TEST(MaterialTweens, ReleasedMaterialEndsItsTweensSilently) {
    Tweens tweens;
    auto material = std::make_shared<Material>("Temporary");
    int completed = 0;
    tweens.FloatTo(material, "_Fade", 1.0f, 0.5f).OnComplete([&] { ++completed; });
    tweens.Update(0.1f, 0.1f);
    // Drops the test's only reference. A tween that kept the material alive would run on and count
    // a completion.
    material.reset();
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(MaterialTweens, MissingMaterialIsRefusedWithAnErrorLine) {
    LogCapture log;
    Tweens tweens;
    EXPECT_FALSE(tweens.FloatTo(nullptr, "_Fade", 1.0f, 1.0f).IsValid());
    EXPECT_FALSE(tweens.ColorTo(nullptr, Color{}, 1.0f).IsValid());
    EXPECT_FALSE(tweens.ColorTo(nullptr, "_Glow", Color{}, 1.0f).IsValid());
    // All three refusals share this message, while the next check expects the property name in the
    // one FloatTo line.
    EXPECT_EQ(log.Count(LogLevel::Error, "no material given"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "\"_Fade\""), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
