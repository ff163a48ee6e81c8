/*
 * Checks the components that hold what is to be drawn, without drawing anything: mesh renderers,
 * particle effects, animators and 3D labels. Each is attached to an object in a scene, changed
 * through its setters and read back through its getters. Time moves only when a test passes it in,
 * through Advance or the frame time of a damped set, so the results don't depend on the clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::ParticleEffect;

class RenderComponentsTest : public ::testing::Test {
protected:
    engine::SceneManager scenes;
    engine::Scene& scene = scenes.CreateScene("Render");
};

TEST_F(RenderComponentsTest, ASharedMaterialChangedThroughOneRendererIsSeenByTheOther) {
    auto ground = std::make_shared<Material>("Ground", Color{0.2f, 0.4f, 0.6f, 1.0f});
    auto& left = scene.CreateGameObject("Left").AddComponent<MeshRenderer>("plane", ground);
    auto& right = scene.CreateGameObject("Right").AddComponent<MeshRenderer>("plane", ground);

    // Both renderers hold a pointer to one material, so this write through the left one is also a
    // write to what the right one draws with.
    left.SharedMaterial()->SetFloat("_Fade", 0.75f);
    left.SharedMaterial()->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});

    EXPECT_EQ(right.SharedMaterial(), left.SharedMaterial());
    EXPECT_FLOAT_EQ(right.SharedMaterial()->GetFloat("_Fade"), 0.75f);
    EXPECT_EQ(right.DrawColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // A tint stays with its renderer and leaves the material alone.
    left.SetTint(Color{0.5f, 1.0f, 1.0f, 0.5f});
    // The drawn colour is material times tint, channel by channel: red 1 * 0.5, green and blue 0 *
    // 1, alpha 1 * 0.5.
    EXPECT_EQ(left.DrawColor(), (Color{0.5f, 0.0f, 0.0f, 0.5f}));
    EXPECT_EQ(right.DrawColor(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    // Swapping one renderer's material leaves the other on the shared one.
    left.SetSharedMaterial(std::make_shared<Material>("Other"));
    EXPECT_EQ(right.SharedMaterial(), ground);
}

// Each switch is put back before the next is tried, so every false answer has a single cause.
TEST_F(RenderComponentsTest, RendererIsVisibleOnlyWithMeshMaterialAndWhenSwitchedOn) {
    GameObject& object = scene.CreateGameObject("Gate");
    auto& renderer = object.AddComponent<MeshRenderer>("cube", std::make_shared<Material>("Gate"));
    EXPECT_TRUE(renderer.IsVisible());
    renderer.SetEnabled(false);
    EXPECT_FALSE(renderer.IsVisible());
    renderer.SetEnabled(true);
    object.SetActive(false);
    EXPECT_FALSE(renderer.IsVisible());
    object.SetActive(true);
    // Renderer and object are both on again, so the missing material alone hides it.
    renderer.SetSharedMaterial(nullptr);
    EXPECT_FALSE(renderer.IsVisible());
}

TEST_F(RenderComponentsTest, PlayWithChildrenPlaysEveryEffectBelowIncludingSwitchedOffOnes) {
    GameObject& root = scene.CreateGameObject("Member");
    auto& show = root.AddComponent<ParticleEffect>();
    GameObject& sparks = root.CreateChild("Sparks");
    auto& sparksEffect = sparks.AddComponent<ParticleEffect>();
    GameObject& dust = sparks.CreateChild("Dust");
    auto& dustEffect = dust.AddComponent<ParticleEffect>();
    // Switched off and two levels down: the walk has to go past direct children and must not skip
    // inactive objects.
    dust.SetActive(false);
    // A root of its own in the same scene, which shows that Play stays within its own branch.
    auto& stranger = scene.CreateGameObject("Elsewhere").AddComponent<ParticleEffect>();

    show.Play();
    EXPECT_EQ(show.PlayCount(), 1);
    EXPECT_EQ(sparksEffect.PlayCount(), 1);
    EXPECT_EQ(dustEffect.PlayCount(), 1);
    EXPECT_TRUE(dustEffect.IsPlaying());
    EXPECT_EQ(stranger.PlayCount(), 0);

    // With false only the effect itself starts, and starting it while it plays still counts as
    // another play.
    show.Play(false);
    EXPECT_EQ(show.PlayCount(), 2);
    EXPECT_EQ(sparksEffect.PlayCount(), 1);

    // Stop without an argument reaches the whole branch, as Play does, again including the
    // inactive object.
    show.Stop();
    EXPECT_FALSE(show.IsPlaying());
    EXPECT_FALSE(sparksEffect.IsPlaying());
    EXPECT_FALSE(dustEffect.IsPlaying());
}

TEST_F(RenderComponentsTest, AnEffectEndsAfterItsDurationUnlessItLoops) {
    auto& burst = scene.CreateGameObject("Burst").AddComponent<ParticleEffect>();
    auto& loop = scene.CreateGameObject("Loop").AddComponent<ParticleEffect>();
    // Two steps of 0.3 make 0.6, so the first check falls before the end at 0.5 and the second
    // after it.
    burst.SetDuration(0.5f);
    loop.SetDuration(0.5f);
    loop.SetLooping(true);
    burst.Play();
    loop.Play();

    burst.Advance(0.3f);
    loop.Advance(0.3f);
    EXPECT_TRUE(burst.IsPlaying());
    burst.Advance(0.3f);
    loop.Advance(0.3f);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());

    // Playing again restarts the clock.
    burst.Play();
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_FLOAT_EQ(burst.Elapsed(), 0.0f);
}

TEST_F(RenderComponentsTest, AnimatorParametersByNameAndIdAreOneParameter) {
    auto& animator = scene.CreateGameObject("Body").AddComponent<engine::Animator>();
    const auto blend = engine::PropertyId::Of("Blend");
    EXPECT_FLOAT_EQ(animator.GetFloat(blend), 0.0f);
    // Asked after the read above, so this also shows that reading an unset parameter doesn't
    // create it.
    EXPECT_FALSE(animator.HasParameter(blend));

    // Written by name and read by id, then the other way round, so two separate stores would be
    // caught in either direction.
    animator.SetFloat("Blend", 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(blend), 2.0f);
    animator.SetFloat(blend, 3.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 3.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
}

TEST_F(RenderComponentsTest, DampedSetApproachesTheTargetWithoutOvershooting) {
    auto& animator = scene.CreateGameObject("Body").AddComponent<engine::Animator>();
    const auto blend = engine::PropertyId::Of("Blend");

    // The arguments are target, damp time and frame time. A damp time of 0 jumps straight to the
    // target and has to avoid a division by it.
    animator.SetFloat(blend, 4.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(blend), 4.0f);

    animator.SetFloat(blend, 0.0f);
    // Starts at the value just set, so even the first frame has to make progress.
    float previous = 0.0f;
    // Half a second is five damp times: within 1% of the target, still short of it.
    for (int frame = 0; frame < 30; ++frame) {
        animator.SetFloat(blend, 1.0f, 0.1f, 1.0f / 60.0f);
        const float now = animator.GetFloat(blend);
        // Strict on both sides: every frame must move, and none may reach or pass the target. With
        // an exponential approach e^-5, about 0.007, is left after the last frame, which fits the
        // 0.01 allowed below.
        ASSERT_GT(now, previous);
        ASSERT_LT(now, 1.0f);
        previous = now;
    }
    EXPECT_NEAR(previous, 1.0f, 0.01f);

    // A frame of no time changes nothing.
    animator.SetFloat(blend, 0.0f);
    animator.SetFloat(blend, 1.0f, 0.1f, 0.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat(blend), 0.0f);
}

}  // namespace

namespace {

// Both bad sizes warn, one line each, and the last good size stays in force. The capture is
// created first so that it is listening when they do.
TEST(TextLabel3DTest, ANonPositiveSizeIsRefusedWithAWarning) {
    engine::LogCapture capture;
    engine::SceneManager scenes;
    auto& label = scenes.CreateScene("World").CreateGameObject("Counter").AddComponent<engine::TextLabel3D>();
    label.SetSize(2.0f);
    label.SetSize(0.0f);
    label.SetSize(-1.0f);
    EXPECT_FLOAT_EQ(label.Size(), 2.0f);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "3D text size must be above 0"), 2);
}

}  // namespace
